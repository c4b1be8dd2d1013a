/*
 * Drives UI tests with simulated mouse input and whole runtime frames instead of calling event
 * handlers directly. The fixture's builders create canvases, rectangles, images and an event
 * system; Frame and its wrappers then set the raw pointer state and step the runtime so that the
 * widgets react. RawInput and Screen are global, so the fixture resets both around a test. The
 * recorders append the events they receive to a log the test supplies, and RectNear compares
 * layout results within a tolerance.
 */
#pragma once

#include "platform/input/RawInput.h"
#include "platform/math/Rect.h"
#include "platform/render/Screen.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A runtime with one scene, a screen of 1280 x 720, input fed through RawInput and one frame
// per Step, as the game runs.
class UiTest : public ::testing::Test {
protected:
    UiTest() {
        // Clears what an earlier test may have left in the global input state. The runtime and
        // scene members already exist here, since members are initialised before the constructor
        // body.
        RawInput::Reset();
        Screen::SetSize(1280, 720);
        runtime.SetInputHook([] { RawInput::NewFrame(); });
    }
    ~UiTest() override {
        RawInput::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // A root canvas scaling from 1280 x 720 (match between width and height as given).
    Canvas& MakeCanvas(float match = 0.5f, int sortingOrder = 0) {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<RectTransform>();
        // The reference resolution equals the fixture's screen size, so the width and height
        // ratios are both 1 and match has no effect until a test changes the screen size.
        auto& scaler = go->AddComponent<CanvasScaler>();
        scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1280.0f, 720.0f};
        scaler.matchWidthOrHeight = match;
        auto& canvas = go->AddComponent<Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // The size is added to the span between the anchors: anchors {0, 0} to {1, 1} with size {0, 0}
    // fill the parent, while equal anchors make it the size itself.
    static RectTransform& MakeRect(const std::string& name, Component& parent, Vector2 anchorMin,
                                   Vector2 anchorMax, Vector2 position, Vector2 size,
                                   Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name, &parent.transform());
        auto& rt = go->AddComponent<RectTransform>();
        rt.SetAnchorMin(anchorMin);
        rt.SetAnchorMax(anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    // A point-anchored box at the canvas's bottom-left: pixel rect (x, y, w, h) at scale 1.
    static RectTransform& MakeBox(const std::string& name, Component& parent, Rect r) {
        // Positions are relative to the parent, so {5, 5, 30, 30} inside a box at (100, 100)
        // starts at (105, 105).
        return MakeRect(name, parent, {0, 0}, {0, 0}, r.position(), r.size(), {0, 0});
    }

    static Image& MakeImage(const std::string& name, Component& parent, Rect r) {
        return MakeBox(name, parent, r).gameObject().AddComponent<Image>();
    }

    EventSystem& MakeEventSystem() {
        return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // One frame with the mouse at p, pressing or releasing the left button first when asked.
    void Frame(Vector2 p, int button = 0) {
        // Input has to be in place before Step runs the frame that reads it. A button of 0 leaves
        // the button as it was, so a plain Frame between Press and Release is a drag.
        RawInput::SetPointerPosition(p);
        if (button > 0) {
            RawInput::PressButton(0);
        } else if (button < 0) {
            RawInput::ReleaseButton(0);
        }
        runtime.Step();
    }
    void Press(Vector2 p) { Frame(p, 1); }
    void Release(Vector2 p) { Frame(p, -1); }
    // Press at from, move in steps frames to to, release there.
    void DragAndRelease(Vector2 from, Vector2 to, int steps = 5) {
        Press(from);
        // With 5 steps from x = 0 to 100 the pointer visits 20, 40, 60, 80 and 100. Press and
        // Release take a frame each, so the whole gesture lasts steps + 2 frames.
        for (int i = 1; i <= steps; ++i) {
            Frame(from + (to - from) * (float(i) / float(steps)));
        }
        Release(to);
    }

    // Must stay declared before scene, whose initialiser calls it.
    Runtime runtime;
    Scene& scene = runtime.CreateScene("UI", 0);
};

// Writes "<object>.<event>" for every press-related pointer event it receives into a log.
class ClickRecorder : public Behaviour,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    // Not owned: the vector has to outlive the events written to it. While this is null, events
    // are dropped.
    std::vector<std::string>* log = nullptr;

    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }

protected:
    void Add(const char* what) {
        if (log != nullptr) {
            log->push_back(gameObject().name + "." + what);
        }
    }
};

// Also records drags.
class DragRecorder : public ClickRecorder,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Add("beginDrag"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("endDrag"); }
};

// A difference equal to the tolerance still passes. On failure the result carries both rectangles,
// so EXPECT_TRUE prints them.
inline ::testing::AssertionResult RectNear(const Rect& actual, const Rect& expected,
                                           float tolerance = 0.01f) {
    if (std::fabs(actual.x - expected.x) > tolerance ||
        std::fabs(actual.y - expected.y) > tolerance ||
        std::fabs(actual.width - expected.width) > tolerance ||
        std::fabs(actual.height - expected.height) > tolerance) {
        return ::testing::AssertionFailure()
               << "got (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
               << actual.height << "), expected (" << expected.x << ", " << expected.y << ", "
               << expected.width << ", " << expected.height << ")";
    }
    return ::testing::AssertionSuccess();
}
