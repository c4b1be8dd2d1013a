/*
 * Feeds raw events into the static input state and checks what a frame reports. Events collect
 * unseen until NewFrame publishes them; it also ends the edges and the scroll of the frame before.
 * The tests therefore alternate between feeding, NewFrame and reading, and several compare held,
 * down and up together through the Edges helpers.
 */
#include "platform/input/RawInput.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class RawInputTest : public ::testing::Test {
protected:
    // The input state is static and outlives a test, so a switch left held by one would otherwise
    // still be held in the next.
    void SetUp() override { RawInput::Reset(); }
    void TearDown() override { RawInput::Reset(); }
};

struct Edges {
    bool held, down, up;
    // Lets one EXPECT_EQ compare the three flags together.
    bool operator==(const Edges&) const = default;
};

Edges Button0() {
    return {RawInput::GetMouseButton(0), RawInput::GetMouseButtonDown(0),
            RawInput::GetMouseButtonUp(0)};
}

Edges Escape() {
    return {RawInput::GetKey(RawInput::kEscape), RawInput::GetKeyDown(RawInput::kEscape),
            RawInput::GetKeyUp(RawInput::kEscape)};
}

} // namespace

TEST_F(RawInputTest, FedEventsBecomeEdgesOfExactlyTheNextFrame) {
    RawInput::PressButton(0);
    EXPECT_EQ(Button0(), (Edges{false, false, false})) << "nothing before the frame starts";

    RawInput::NewFrame();
    EXPECT_EQ(Button0(), (Edges{true, true, false}));
    RawInput::NewFrame();
    EXPECT_EQ(Button0(), (Edges{true, false, false}));

    RawInput::ReleaseButton(0);
    RawInput::NewFrame();
    EXPECT_EQ(Button0(), (Edges{false, false, true}));
    RawInput::NewFrame();
    EXPECT_EQ(Button0(), (Edges{false, false, false}));
}

TEST_F(RawInputTest, BothEdgesBetweenTwoFramesShowInTheSameFrame) {
    RawInput::PressKey(RawInput::kEscape);
    RawInput::ReleaseKey(RawInput::kEscape);
    RawInput::NewFrame();
    // Held follows the last event while both edges are kept, so a press and a release between two
    // frames read as not held, down and up.
    EXPECT_EQ(Escape(), (Edges{false, true, true}));

    // Released and pressed again while held: still held, both edges.
    RawInput::PressKey(RawInput::kEscape);
    // Publishes the press first, so the release and press below start from a switch that is
    // already held.
    RawInput::NewFrame();
    RawInput::ReleaseKey(RawInput::kEscape);
    RawInput::PressKey(RawInput::kEscape);
    RawInput::NewFrame();
    EXPECT_EQ(Escape(), (Edges{true, true, true}));
}

TEST_F(RawInputTest, RepeatedPressOfAHeldSwitchIsNoNewEdge) {
    RawInput::PressKey(RawInput::kEscape);
    RawInput::NewFrame();
    RawInput::PressKey(RawInput::kEscape); // key repeat
    RawInput::NewFrame();
    EXPECT_EQ(Escape(), (Edges{true, false, false}));

    // An up edge needs a switch that was down before, so this release leaves no trace.
    RawInput::ReleaseButton(1); // never pressed
    RawInput::NewFrame();
    EXPECT_FALSE(RawInput::GetMouseButtonUp(1));
}

TEST_F(RawInputTest, KeysAndButtonsAreIndependentAndUnknownOnesReadFalse) {
    RawInput::PressKey('a');
    RawInput::PressButton(2);
    RawInput::PressButton(3); // no such button
    RawInput::NewFrame();
    EXPECT_TRUE(RawInput::GetKey('a'));
    EXPECT_FALSE(RawInput::GetKey(RawInput::kEscape));
    EXPECT_TRUE(RawInput::GetMouseButtonDown(2));
    EXPECT_FALSE(RawInput::GetMouseButton(0));
    // A button number outside the range reads as false on either side, unlike GetTouch, which
    // throws for a bad index.
    EXPECT_FALSE(RawInput::GetMouseButton(3));
    EXPECT_FALSE(RawInput::GetMouseButton(-1));
}

TEST_F(RawInputTest, WheelStepsAddUpForOneFrameOnly) {
    RawInput::AddScroll({0, 1});
    RawInput::AddScroll({0.5f, 2});
    EXPECT_EQ(RawInput::mouseScrollDelta(), Vector2());
    RawInput::NewFrame();
    // The steps add up by component: 0 + 0.5 and 1 + 2 give (0.5, 3). The next frame has no steps
    // and returns to zero.
    EXPECT_EQ(RawInput::mouseScrollDelta(), (Vector2{0.5f, 3}));
    RawInput::NewFrame();
    EXPECT_EQ(RawInput::mouseScrollDelta(), Vector2());
}

TEST_F(RawInputTest, PointerTouchesAndSensorsArePublishedByTheFrame) {
    const Touch finger{7, {10, 20}, {1, -1}, 0.016f, 1, TouchPhase::Moved};
    RawInput::SetPointerPosition({10, 20});
    RawInput::SetTouches({finger});
    RawInput::SetAcceleration({0, -1, 0});
    RawInput::SetDeviceOrientation(3);
    // The setters alone change nothing visible; the values appear together after NewFrame.
    EXPECT_EQ(RawInput::touchCount(), 0);
    EXPECT_EQ(RawInput::mousePosition(), Vector3::zero());

    RawInput::NewFrame();
    EXPECT_EQ(RawInput::mousePosition(), (Vector3{10, 20, 0}));
    EXPECT_EQ(RawInput::touchCount(), 1);
    EXPECT_EQ(RawInput::GetTouch(0), finger);
    EXPECT_EQ(RawInput::touches(), std::vector<Touch>{finger});
    EXPECT_EQ(RawInput::acceleration(), (Vector3{0, -1, 0}));
    EXPECT_EQ(RawInput::deviceOrientation(), 3);
    // With one touch the valid index is 0, so 1 is the first one past the end.
    EXPECT_THROW(RawInput::GetTouch(1), std::out_of_range);
    EXPECT_THROW(RawInput::GetTouch(-1), std::out_of_range);
}
