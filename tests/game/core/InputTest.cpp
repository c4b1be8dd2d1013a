/*
 * Tests the input gate that sits between the raw device state and the game's handlers. The tests
 * set pointer, touch or key state on RawInput, advance one frame with Step, and compare what Input
 * reports with the gate open and closed. Closing the gate also disables the current EventSystem,
 * and opening it brings that one back, so several tests follow which dispatcher is remembered,
 * enabled and current. Gate and dispatcher state is static and outlives a single scene.
 */
#include "game/core/Input.h"

#include "platform/input/RawInput.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

namespace {

// What a touch handler sees in its Update.
class PointerProbe : public Behaviour {
public:
    // Keeps the value read during Update, so a test can check what a handler saw inside the frame
    // and not just what Input returns afterwards.
    Vector3 seen;
    bool held = false;

protected:
    void Update() override {
        seen = Input::mousePosition();
        held = Input::GetMouseButton(0);
    }
};

// A scene with a touch handler and a dispatcher and no gate object; one Step() per frame, the
// device refreshed first.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        RawInput::Reset();
        RawInput::SetMultiTouchEnabled(true);
        runtime_.CreateScene("Gate");
        // Without this hook the device state would not advance with Step, and press edges such as
        // GetMouseButtonDown depend on frames passing.
        runtime_.SetInputHook([] { RawInput::NewFrame(); });
        probe_ = &GameObject::Create("Handler")->AddComponent<PointerProbe>();
        // No other dispatcher exists yet, so this one becomes current by itself.
        dispatcher_ = AddDispatcher("EventSystem");
    }

    void TearDown() override {
        // Opened first, while the remembered dispatcher is still set; the lines after it then drop
        // the static references before runtime_ is destroyed.
        Input::TurnOnUserInteraction();
        Input::last = nullptr;
        EventSystem::SetCurrent(nullptr);
        RawInput::Reset();
    }

    static EventSystem* AddDispatcher(const char* name) {
        return &GameObject::Create(name)->AddComponent<EventSystem>();
    }

    Runtime runtime_;
    PointerProbe* probe_ = nullptr;
    EventSystem* dispatcher_ = nullptr;
};

TEST_F(InputTest, AHandlerSeesThisFramesPointerWithoutAGateObject) {
    for (const Vector2 at : {Vector2{10, 20}, Vector2{300, 40}}) {
        RawInput::SetPointerPosition(at);
        RawInput::PressButton(0);
        runtime_.Step();
        EXPECT_EQ(probe_->seen, Vector3(at));
        EXPECT_TRUE(probe_->held);
    }

    // Closing the gate parks the pointer at once, not from the next frame on.
    Input::TurnOffUserInteraction();
    EXPECT_EQ(Input::mousePosition(), Input::outsite);
    // The button is still pressed on the device, so held turning false comes from the gate alone.
    runtime_.Step();
    EXPECT_EQ(probe_->seen, Input::outsite);
    EXPECT_FALSE(probe_->held);
}

TEST_F(InputTest, ClosedGateHidesAHeldFingerAndParksThePointer) {
    EXPECT_TRUE(Input::multiTouchEnabled());
    const Touch finger{0, {100, 200}, {0, 0}, 0.0f, 1, TouchPhase::Stationary};
    RawInput::SetPointerPosition({100, 200});
    RawInput::PressButton(0);
    RawInput::SetTouches({finger});
    runtime_.Step();
    ASSERT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0), finger);
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));

    Input::TurnOffUserInteraction();
    runtime_.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::touches().empty());
    // Asking for a touch while the gate hides them gives a default Touch, even though the device
    // still has one at index 0.
    EXPECT_EQ(Input::GetTouch(0), Touch{});
    EXPECT_EQ(Input::mousePosition(), (Vector3{-55555, 555555, 55555}));
    EXPECT_FALSE(dispatcher_->enabled());
    // The dispatcher is switched off but stays current, which is what lets it be found again.
    EXPECT_EQ(EventSystem::current(), dispatcher_);

    Input::TurnOnUserInteraction();
    EXPECT_TRUE(dispatcher_->enabled());
    runtime_.Step();
    // Nothing was pressed again: the device state was kept while the gate hid it, so a finger
    // still down reappears.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));
}

TEST_F(InputTest, BackKeyPressedWhileClosedIsNeverSeen) {
    Input::TurnOffUserInteraction();
    RawInput::PressKey(RawInput::kEscape);
    runtime_.Step();
    EXPECT_FALSE(Input::GetKeyDown(RawInput::kEscape));
    EXPECT_FALSE(Input::GetKey(RawInput::kEscape));

    // Opening later does not replay the press.
    Input::TurnOnUserInteraction();
    runtime_.Step();
    // The key went down during the closed frame, so its press edge has passed; the key is still
    // held, which is why GetKey is true.
    EXPECT_FALSE(Input::GetKeyDown(RawInput::kEscape));
    EXPECT_TRUE(Input::GetKey(RawInput::kEscape));
}

TEST_F(InputTest, SecondSwitchOffStillRestoresTheOriginalDispatcher) {
    Input::TurnOffUserInteraction();
    Input::TurnOffUserInteraction(); // re-reads the disabled dispatcher
    // A disabled dispatcher stays current, so the second call reads the same one and does not lose
    // it.
    EXPECT_EQ(Input::last, dispatcher_);

    Input::TurnOnUserInteraction();
    EXPECT_TRUE(dispatcher_->enabled());
    EXPECT_EQ(EventSystem::current(), dispatcher_);
    EXPECT_FALSE(Input::overRideNeeded);
}

TEST_F(InputTest, SwitchOnWhileOpenLeavesTheDispatchersAlone) {
    Input::TurnOffUserInteraction();
    Input::TurnOnUserInteraction();

    // Someone else disables the remembered dispatcher and installs another.
    EventSystem* other = AddDispatcher("Other");
    dispatcher_->SetEnabled(false);
    EventSystem::SetCurrent(other);

    // The gate is already open, so this call must not enable or install anything, although a
    // dispatcher was remembered earlier.
    Input::TurnOnUserInteraction();
    EXPECT_FALSE(dispatcher_->enabled());
    EXPECT_EQ(EventSystem::current(), other);
}

TEST_F(InputTest, DestroyedDispatcherIsNotRestoredOverTheNewOne) {
    Input::TurnOffUserInteraction();
    Object::DestroyImmediate(&dispatcher_->gameObject());
    EXPECT_EQ(EventSystem::current(), nullptr);

    // The next scene's dispatcher becomes current on its own; the gate is still closed.
    EventSystem* next = AddDispatcher("NextEventSystem");
    ASSERT_EQ(EventSystem::current(), next);
    // Disabled on purpose: if opening the gate wrongly acted on the new dispatcher, it would come
    // back enabled.
    next->SetEnabled(false);

    Input::TurnOnUserInteraction();
    EXPECT_EQ(EventSystem::current(), next);
    EXPECT_FALSE(next->enabled());
    EXPECT_FALSE(Input::overRideNeeded);
}

TEST_F(InputTest, EventSystemBecomesCurrentOnlyWhenNoneIs) {
    EXPECT_EQ(EventSystem::current(), dispatcher_);
    AddDispatcher("Second");
    EXPECT_EQ(EventSystem::current(), dispatcher_);

    // Disabling keeps it current; destroying it does not.
    dispatcher_->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), dispatcher_);
    Object::DestroyImmediate(&dispatcher_->gameObject());
    EXPECT_EQ(EventSystem::current(), nullptr);
}

} // namespace
