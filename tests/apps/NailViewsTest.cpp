#include "DesignSceneFixture.h"
#include "DevKeys.h"

#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/hand/AnimationSaka.h"
#include "game/hand/SakaBase.h"
#include "game/menus/MenuManager.h"
#include "game/painting/Farbanje.h"
#include "game/storage/Parser.h"
#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ScreenBox {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    Vector3 centre() const { return {0.5f * (x0 + x1), 0.5f * (y0 + y1), 0.0f}; }
    Vector3 at(float u, float v) const { return {x0 + u * (x1 - x0), y0 + v * (y1 - y0), 0.0f}; }
};

// Where nail `target` (1 ... 5) shows on the screen: the bounds of its projected mesh.
ScreenBox NailOnScreen(const Camera& camera, int target) {
    const GameObject* nail = ParserPlacement::getSakaObject(target);
    ScreenBox box;
    for (const Vector3& v : nail->GetComponent<MeshFilter>()->sharedMesh->vertices()) {
        const Vector3 s = camera.WorldToScreenPoint(nail->transform().TransformPoint(v));
        box.x0 = std::min(box.x0, s.x);
        box.y0 = std::min(box.y0, s.y);
        box.x1 = std::max(box.x1, s.x);
        box.y1 = std::max(box.y1, s.y);
    }
    return box;
}

int ChangedPixels(const Texture2D& tex, const std::vector<Color32>& before) {
    int n = 0;
    for (int i = 0; i < tex.width() * tex.height(); ++i) {
        n += tex.data()[i] != before[static_cast<std::size_t>(i)] ? 1 : 0;
    }
    return n;
}

} // namespace

// From every finger's and toe's view a diagonal stroke across the middle of its nail paints the
// nail and leaves the model where it is; from the whole view a drag on the palm (the middle of
// the foot) still turns the model.
TEST(NailViewsTest, StrokesOnEveryNailPaintWithoutTurningTheModel) {
    for (const bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        LogCapture quiet;
        DesignScene scene(hand, 1280, 720);
        ASSERT_TRUE(scene.started());
        const auto& painted =
            GameObject::Find("ScriptsHolder")->GetComponent<Farbanje>()->listTexture;
        ASSERT_EQ(painted.size(), 5u);
        for (int v = 1; v <= 5; ++v) {
            SCOPED_TRACE(v);
            scene.ZoomTo(v);
            const Texture2D& tex = *painted[static_cast<std::size_t>(v - 1)];
            const std::vector<Color32> before(tex.data(), tex.data() + tex.width() * tex.height());
            const Quaternion rotation = scene.pivot().rotation();
            const ScreenBox nail = NailOnScreen(scene.camera(), v);
            // Starts past the lower left, which the thumb's view puts under the colouring panel
            // at 1280 x 720: a touch that starts on the panel belongs to the panel.
            scene.Drag(nail.at(0.4f, 0.4f), nail.at(0.7f, 0.7f));
            EXPECT_LT(Quaternion::Angle(scene.pivot().rotation(), rotation), 0.01f);
            EXPECT_GT(ChangedPixels(tex, before), 200);
        }
        scene.ZoomTo(0);
        const Quaternion rotation = scene.pivot().rotation();
        const GameObject* body = GameObject::Find(hand ? "Palm_R" : "Foot02/LookAtSide");
        ASSERT_NE(body, nullptr);
        const Vector3 at = scene.camera().WorldToScreenPoint(body->transform().position());
        scene.Drag(at + Vector3(-60.0f, 0.0f, 0.0f), at + Vector3(60.0f, 0.0f, 0.0f));
        EXPECT_GT(Quaternion::Angle(scene.pivot().rotation(), rotation), 10.0f);
    }
}

namespace {

// The camera's placement: its rig's (the hand's camera moves and turns it) and its own turn
// inside it (the hand's roll, the foot's aim).
struct Framing {
    Vector3 rigPosition;
    Quaternion rigRotation;
    Quaternion turn;
    float fieldOfView = 0.0f;
};

Framing FramingOf(const Camera& camera) {
    const Transform& rig = *camera.transform().parent();
    return {rig.position(), rig.rotation(), camera.transform().localRotation(), camera.fieldOfView};
}

void ExpectEveryNailInside(const Camera& camera, int width, int height) {
    for (int v = 1; v <= 5; ++v) {
        SCOPED_TRACE(v);
        const ScreenBox nail = NailOnScreen(camera, v);
        EXPECT_GE(nail.x0, 0.0f);
        EXPECT_GE(nail.y0, 0.0f);
        EXPECT_LE(nail.x1, static_cast<float>(width));
        EXPECT_LE(nail.y1, static_cast<float>(height));
    }
}

// Wide screens show the whole model as the scene frames it: the hand's field of view and the
// foot rig's place are the table's.
void ExpectTheScenesFraming(bool hand, const Camera& camera) {
    if (hand) {
        EXPECT_FLOAT_EQ(camera.fieldOfView, ParserPlacement::getFieldOfView("saka"));
    } else {
        const Vector3 table = ParserPlacement::getCameraVector(0);
        EXPECT_EQ(Vector3::Distance(camera.transform().parent()->localPosition(), table), 0.0f);
    }
}

} // namespace

// The whole hand and the whole foot show every nail fully on wide and tall screens, at the
// start and after a finger's or toe's view and a zoom out, and both views are framed alike;
// wide screens keep the scene's framing.
TEST(NailViewsTest, WholeViewShowsEveryNailAtTheOpeningAndAfterAFingerView) {
    struct Size {
        int width, height;
    };
    for (const bool hand : {true, false}) {
        for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{720, 1280}}) {
            SCOPED_TRACE(std::string(hand ? "hand " : "foot ") + std::to_string(size.width) + "x" +
                         std::to_string(size.height));
            LogCapture quiet;
            DesignScene scene(hand, size.width, size.height);
            ASSERT_TRUE(scene.started());
            scene.Frames(30);
            {
                SCOPED_TRACE("opening");
                ExpectEveryNailInside(scene.camera(), size.width, size.height);
            }
            if (size.width > size.height) {
                ExpectTheScenesFraming(hand, scene.camera());
            }
            const Framing opening = FramingOf(scene.camera());
            scene.ZoomTo(3);
            scene.ZoomTo(0);
            {
                SCOPED_TRACE("after the finger view");
                ExpectEveryNailInside(scene.camera(), size.width, size.height);
            }
            const Framing back = FramingOf(scene.camera());
            EXPECT_LT(Vector3::Distance(back.rigPosition, opening.rigPosition), 0.02f);
            EXPECT_LT(Quaternion::Angle(back.rigRotation, opening.rigRotation), 0.1f);
            EXPECT_LT(Quaternion::Angle(back.turn, opening.turn), 0.01f);
            EXPECT_FLOAT_EQ(back.fieldOfView, opening.fieldOfView);
        }
    }
}

namespace {

// A nail's box on the thumbnail relative to its middle, in units of the shorter side.
ScreenBox OnShorterSide(const ScreenBox& box, const Camera& camera) {
    const float w = static_cast<float>(camera.pixelWidth());
    const float h = static_cast<float>(camera.pixelHeight());
    const float side = std::min(w, h);
    return {(box.x0 - 0.5f * w) / side, (box.y0 - 0.5f * h) / side, (box.x1 - 0.5f * w) / side,
            (box.y1 - 0.5f * h) / side};
}

} // namespace

// A save on a tall screen writes a thumbnail of the screen's shape, a quarter of its size, that
// frames the whole model as a save on a wide screen does: every nail in view, at the same place
// and size measured on the thumbnail's shorter side.
TEST(NailViewsTest, ThumbnailFramesTheModelAlikeOnWideAndTallScreens) {
    struct Size {
        int width, height;
    };
    for (const bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        std::vector<std::vector<ScreenBox>> framings;
        for (const Size size : {Size{1280, 720}, Size{720, 1280}}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
            LogCapture quiet;
            DesignScene scene(hand, size.width, size.height);
            ASSERT_TRUE(scene.started());
            const SakaBase* model =
                GameObject::Find(hand ? "femaleHand" : "Foot02/Mesh")->GetComponent<SakaBase>();
            ASSERT_TRUE(DevKeys::SaveDesign());
            const std::string path = model->ThumbnailPath(2);
            ASSERT_TRUE(scene.WaitForFile(path));
            const auto bytes = File::ReadAllBytes(path);
            ASSERT_TRUE(bytes);
            const auto image = DecodePng(*bytes);
            ASSERT_TRUE(image);
            EXPECT_EQ(image->width, size.width / 4);
            EXPECT_EQ(image->height, size.height / 4);

            const Camera& thumb = *model->thumbCamera;
            ExpectEveryNailInside(thumb, size.width, size.height);
            std::vector<ScreenBox> nails;
            for (int v = 1; v <= 5; ++v) {
                nails.push_back(OnShorterSide(NailOnScreen(thumb, v), thumb));
            }
            framings.push_back(nails);
        }
        ASSERT_EQ(framings.size(), 2u);
        for (std::size_t v = 0; v < 5; ++v) {
            SCOPED_TRACE(v + 1);
            const ScreenBox& wide = framings[0][v];
            const ScreenBox& tall = framings[1][v];
            EXPECT_NEAR(tall.x0, wide.x0, 0.01f);
            EXPECT_NEAR(tall.y0, wide.y0, 0.01f);
            EXPECT_NEAR(tall.x1, wide.x1, 0.01f);
            EXPECT_NEAR(tall.y1, wide.y1, 0.01f);
        }
    }
}
