#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A runtime with one active scene, fresh for every test.
class SceneTest : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Test", 0);
};

// Writes "<object name>.<callback>" for each callback into one shared log; a hook can run extra
// code in Update.
class Recorder : public Behaviour {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }

    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onAwake;

protected:
    void Awake() override {
        Add("Awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void Update() override {
        Add("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* callback) { Log().push_back(gameObject().name + "." + callback); }
};

// A fixture whose recorder log starts empty.
class RecorderTest : public SceneTest {
protected:
    RecorderTest() { Recorder::Log().clear(); }
    static std::vector<std::string>& log() { return Recorder::Log(); }
};
