/*
 * Provides the shared base for the animation tests. AnimTest registers the component types, fixes
 * the frame time and opens a scene, while EventLog is a component whose methods clip events call
 * by name. A test plays a clip, advances frames with Steps and compares the strings gathered in
 * calls.
 */
#pragma once

#include "platform/anim/AnimComponents.h"
#include "platform/anim/AnimationFiles.h"
#include "platform/io/Application.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records the animation events it receives.
class EventLog : public Behaviour {
public:
    std::vector<std::string> calls;
    int level = 0;
    bool flag = false;

    void OnBlink(int value) { calls.push_back("OnBlink " + std::to_string(value)); }
    void OnFadeDone() { calls.push_back("OnFadeDone"); }
    void Fields(FieldVisitor& v) override {
        v.Field("level", level);
        v.Field("flag", flag);
    }
    static void RegisterMethods(MethodRegistry<EventLog>& r) {
        // The string is the name a clip's event uses to find the method, so a new handler has to
        // be registered here as well.
        r.Method("OnBlink", &EventLog::OnBlink);
        r.Method("OnFadeDone", &EventLog::OnFadeDone);
    }
};

// A runtime with one scene and a fixed step of a quarter second (exact in binary, so frame
// counts land exactly on clip times).
class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        RegisterUiComponents();
        RegisterAnimComponents();
        ComponentRegistry::Register<EventLog>("EventLog");
        runtime.SetFixedDeltaTime(0.25f);
        Application::SetAssetsPath(NA_ASSET_DIR);
    }
    ~AnimTest() override { Application::SetAssetsPath(""); }

    // Four steps make one second, the length of the FadeIn and Blink clips.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Step();
        }
    }

    static float X(const GameObject& go) { return go.transform().localPosition().x; }

    Runtime runtime;
    // Must stay below runtime, because members are initialised in declaration order and this one
    // calls into it. It also runs before the constructor's body, so the scene exists before the
    // component types are registered.
    Scene& scene = runtime.CreateScene("Test", 0);
};
