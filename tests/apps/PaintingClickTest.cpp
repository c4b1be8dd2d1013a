#include "DesignSceneFixture.h"

#include "game/painting/Farbanje.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A press and its release between two frames, as a quick click in a window arrives.
void OneFrameClick(DesignScene& scene, Vector2 at) {
    scene.app().pointer().PointerDown(at);
    scene.app().pointer().PointerUp(at);
    scene.Frames(2);
}

} // namespace

// Three clicks shorter than a frame on the middle nail each paint a dot and each record an
// undo step, so three undos take them back one by one to the nail as it was.
TEST(PaintingClickTest, EachOneFrameClickIsUndoneByItsOwnUndo) {
    LogCapture quiet;
    DesignScene view(true);
    ASSERT_TRUE(view.started());
    view.ZoomTo(3);
    Farbanje* painter = GameObject::Find("ScriptsHolder")->GetComponent<Farbanje>();
    ASSERT_NE(painter, nullptr);
    ASSERT_EQ(painter->listTexture.size(), 5u);
    const Texture2D& nail = *painter->listTexture[2];
    ASSERT_EQ(painter->teksturaFarbe.get(), &nail) << "the middle nail is being painted";

    std::vector<std::vector<Color32>> states = {PixelsOf(nail)};
    const Vector2 middle(Screen::width() * 0.5f, Screen::height() * 0.5f);
    for (int k = 0; k < 3; ++k) {
        OneFrameClick(view, middle + Vector2(static_cast<float>(30 * (k - 1)), 0.0f));
        EXPECT_NE(PixelsOf(nail), states.back()) << "click " << k << " paints";
        states.push_back(PixelsOf(nail));
    }
    EXPECT_TRUE(painter->undoButtonsShown());
    for (int undo = 1; undo <= 3; ++undo) {
        painter->UndoAction();
        view.Frames(1);
        EXPECT_EQ(PixelsOf(nail), states[static_cast<std::size_t>(3 - undo)]) << "undo " << undo;
    }
    EXPECT_FALSE(painter->undoButtonsShown());
}
