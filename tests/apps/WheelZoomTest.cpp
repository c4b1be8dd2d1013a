#include "DesignSceneFixture.h"

#include "platform/input/RawInput.h"
#include "platform/log/Debug.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

// The wheel turned back over the 3D view zooms out to the whole model; over the interface it
// leaves the view alone, and forward does nothing.
TEST(WheelZoomTest, BackOverTheModelZoomsOutAndNothingElseDoes) {
    LogCapture quiet;
    DesignScene view(true);
    ASSERT_TRUE(view.started());
    MenuManager& menu = *SC::menuManager;
    // The brush mode opens the polish list, whose touch catcher covers the model.
    menu.CloseScroll();
    view.Frames(2);
    const Rect back =
        dynamic_cast<RectTransform&>(GameObject::Find("Canvas/Btn_Back")->transform()).worldRect();
    const struct {
        Vector2 pointer;
        float wheel;
        bool zoomsOut;
    } cases[] = {
        {{640, 360}, 1.0f, false},     // forward
        {back.center(), -1.0f, false}, // over the back button
        {{640, 360}, -1.0f, true},     // back over the model
    };
    for (const auto& c : cases) {
        view.ZoomTo(3);
        ASSERT_FALSE(menu.zoomedOut);
        RawInput::SetPointerPosition(c.pointer);
        RawInput::AddScroll({0, c.wheel});
        view.Frames(2);
        EXPECT_EQ(menu.zoomedOut, c.zoomsOut) << c.pointer.x << " " << c.wheel;
    }
}

} // namespace
