/*
 * Feeds hand-made SDL events to WindowInput and checks what the game reads from RawInput. Events
 * pass from WindowInput into the PointerFeed, and Frame publishes them and opens a new input
 * frame, so nothing is checked before a Frame call. Mouse, Finger and Key only build the events.
 */
#include "WindowInput.h"
#include "PointerFeed.h"

#include "platform/input/RawInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WindowInputTest : public ::testing::Test {
protected:
    // A 640 x 360 window on a display with two pixels per window unit.
    WindowMetrics metrics{640, 360, 1280, 720};
    // Declared before input, which is constructed from it.
    PointerFeed feed;
    WindowInput input{feed};

    // RawInput is static, so it is reset on both sides of a test to keep held buttons and touches
    // from leaking between tests.
    WindowInputTest() { RawInput::Reset(); }
    ~WindowInputTest() override { RawInput::Reset(); }

    void Frame() {
        feed.Publish(1.0f / 60.0f);
        RawInput::NewFrame();
    }
    // SDL_Event is a union, so only the member that belongs to the type is filled. The last
    // argument is the mouse's id, which tells a real mouse from SDL's echo of a touch.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        input.Handle(e, metrics);
    }
    // Finger positions are fractions of the window from 0 to 1, with y down, unlike the mouse's
    // window units.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e, metrics);
    }
    void Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        input.Handle(e, metrics);
    }
};

// The scale is 1280 / 640 = 2 and the top row is 719. Point (100, 359) gives x 200 and y 719 - 718
// = 1; fractions (0.5, 0.25) give 640 and 719 - 180 = 539.
TEST_F(WindowInputTest, WindowPointsBecomeScreenPixelsWithYUp) {
    EXPECT_EQ(WindowInput::ToScreen(0, 0, metrics), Vector2(0, 719));
    EXPECT_EQ(WindowInput::ToScreen(100, 359, metrics), Vector2(200, 1));
    EXPECT_EQ(WindowInput::NormalizedToScreen(0.5f, 0.25f, metrics), Vector2(640, 539));
}

TEST_F(WindowInputTest, LeftMouseIsButtonZeroAndTouchZero) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    Frame();
    EXPECT_TRUE(RawInput::GetMouseButtonDown(0));
    EXPECT_EQ(RawInput::mousePosition(), Vector3(200, 619, 0));
    ASSERT_EQ(RawInput::touchCount(), 1);
    EXPECT_EQ(RawInput::GetTouch(0).fingerId, 0);
    EXPECT_EQ(RawInput::GetTouch(0).phase, TouchPhase::Began);

    // A frame without events: the button stays held and the touch turns Stationary.
    Frame();
    EXPECT_TRUE(RawInput::GetMouseButton(0));
    EXPECT_EQ(RawInput::GetTouch(0).phase, TouchPhase::Stationary);

    Mouse(SDL_MOUSEMOTION, 110, 50);
    Frame();
    EXPECT_EQ(RawInput::GetTouch(0).phase, TouchPhase::Moved);
    // 10 window units are 20 screen pixels.
    EXPECT_EQ(RawInput::GetTouch(0).deltaPosition, Vector2(20, 0));

    Mouse(SDL_MOUSEBUTTONUP, 110, 50);
    Frame();
    EXPECT_TRUE(RawInput::GetMouseButtonUp(0));
    ASSERT_EQ(RawInput::touchCount(), 1);
    EXPECT_EQ(RawInput::GetTouch(0).phase, TouchPhase::Ended);
    // Ended is reported for one frame, then the touch is gone.
    Frame();
    EXPECT_EQ(RawInput::touchCount(), 0);
}

// A touch has one phase per frame, so a press and release in the same frame are spread over two:
// Began now, Ended in the next. The mouse button can report both edges at once.
TEST_F(WindowInputTest, ClickWithinOneFrameStillBeginsAndEnds) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    Frame();
    EXPECT_TRUE(RawInput::GetMouseButtonDown(0));
    EXPECT_TRUE(RawInput::GetMouseButtonUp(0));
    ASSERT_EQ(RawInput::touchCount(), 1);
    EXPECT_EQ(RawInput::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(RawInput::touchCount(), 1);
    EXPECT_EQ(RawInput::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(RawInput::touchCount(), 0);
}

// The right button arrives as index 1, and only the left one doubles as a touch.
TEST_F(WindowInputTest, OtherButtonsAreNoTouch) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    Frame();
    EXPECT_TRUE(RawInput::GetMouseButtonDown(1));
    EXPECT_FALSE(RawInput::GetMouseButton(0));
    EXPECT_EQ(RawInput::touchCount(), 0);
}

TEST_F(WindowInputTest, FingersAreTouchesAndTheirMouseEchoIsIgnored) {
    Finger(SDL_FINGERDOWN, 7001, 0.25f, 0.5f);
    // The echo SDL makes of the first finger, at the same place: (160, 180) in window units is
    // pixel (320, 359). Taken as a real press it would add a third touch and hold button 0.
    Mouse(SDL_MOUSEBUTTONDOWN, 160, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 9002, 0.75f, 0.5f);
    Frame();
    EXPECT_FALSE(RawInput::GetMouseButton(0));
    ASSERT_EQ(RawInput::touchCount(), 2);
    // SDL's large finger ids become small ones counted from 1, because 0 is the mouse's touch.
    EXPECT_EQ(RawInput::GetTouch(0).fingerId, 1);
    EXPECT_EQ(RawInput::GetTouch(0).position, Vector2(320, 359));
    EXPECT_EQ(RawInput::GetTouch(1).fingerId, 2);

    Finger(SDL_FINGERUP, 7001, 0.25f, 0.5f);
    Frame();
    EXPECT_EQ(RawInput::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(RawInput::GetTouch(1).phase, TouchPhase::Stationary);
    Frame();
    ASSERT_EQ(RawInput::touchCount(), 1);
    // The remaining finger moves to index 0 but keeps its id, so a touch must be followed by
    // fingerId and not by index.
    EXPECT_EQ(RawInput::GetTouch(0).fingerId, 2);
}

TEST_F(WindowInputTest, EscapeIsTheBackKeyAndRepeatsAreNoNewPress) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(RawInput::GetKeyDown(RawInput::kEscape));
    // The repeat flag marks a key that is merely held: it stays down, but GetKeyDown must not fire
    // again.
    Key(SDL_KEYDOWN, SDLK_ESCAPE, 1);
    Frame();
    EXPECT_FALSE(RawInput::GetKeyDown(RawInput::kEscape));
    EXPECT_TRUE(RawInput::GetKey(RawInput::kEscape));
    Key(SDL_KEYUP, SDLK_ESCAPE);
    Frame();
    EXPECT_TRUE(RawInput::GetKeyUp(RawInput::kEscape));
}

} // namespace
