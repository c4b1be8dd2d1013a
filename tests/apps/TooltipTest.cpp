/*
 * Plays the mouse against the back button of a real design scene and watches the one tooltip
 * bubble under the canvas. Pointer input goes in through RawInput, the scene is stepped at a count
 * of frames taken from Tooltip::kDelay, and the bubble's active flag, text and rectangle are read
 * back.
 */
#include "DesignSceneFixture.h"

#include "game/menus/Tooltip.h"
#include "platform/input/RawInput.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace {

// The path must name an object that is active and laid out by a RectTransform; the reference cast
// throws for another kind of transform.
Rect RectOf(const std::string& path) {
    return dynamic_cast<RectTransform&>(GameObject::Find(path)->transform()).worldRect();
}

// Resting the mouse on a control shows its tooltip after the delay, beside the control and on
// the screen; leaving or pressing hides it.
TEST(TooltipTest, RestingOnAControlShowsItsTipBesideIt) {
    LogCapture quiet;
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        DesignScene view(true, width, height);
        ASSERT_TRUE(view.started());
        const Rect back = RectOf("Canvas/Btn_Back");
        // Looked up from the canvas's transform because the bubble is still hidden; once shown,
        // RectOf finds it by path.
        Transform* bubbleNode = GameObject::Find("/Canvas")->transform().Find("TooltipBubble");
        ASSERT_NE(bubbleNode, nullptr);
        GameObject* bubble = &bubbleNode->gameObject();
        ASSERT_NE(bubble, nullptr);
        RawInput::SetPointerPosition(back.center());
        // Stops 6 frames short of the delay, and the 12 frames below end 6 past it. A delay of 0.5
        // s, for example, would mean 24 frames and then 36.
        view.Frames(int(Tooltip::kDelay * 60.0f) - 6);
        EXPECT_FALSE(bubble->activeSelf()) << "not before the delay";
        view.Frames(12);
        ASSERT_TRUE(bubble->activeSelf());
        EXPECT_EQ(bubble->transform().Find("Label")->gameObject().GetComponent<Text>()->text,
                  "Back (Escape)");
        const Rect tip = RectOf("Canvas/TooltipBubble");
        EXPECT_LE(tip.yMax(), back.yMin()); // under the button, not over it
        EXPECT_GE(tip.xMin(), 0.0f);
        EXPECT_LE(tip.xMax(), float(Screen::width()));

        RawInput::SetPointerPosition({float(width) / 2, float(height) / 2});
        view.Frames(2);
        EXPECT_FALSE(bubble->activeSelf()) << "leaving hides it";

        // Leaving ended the first rest, so the full delay is waited out again.
        RawInput::SetPointerPosition(back.center());
        view.Frames(int(Tooltip::kDelay * 60.0f) + 6);
        ASSERT_TRUE(bubble->activeSelf());
        RawInput::PressButton(0);
        view.Frames(1);
        RawInput::ReleaseButton(0);
        EXPECT_FALSE(bubble->activeSelf()) << "a press hides it";
    }
}

} // namespace
