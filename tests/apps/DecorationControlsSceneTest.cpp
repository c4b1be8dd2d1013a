#include "DesignSceneFixture.h"

#include "game/decorations/Cirkon.h"
#include "game/decorations/Jewel.h"
#include "game/decorations/Stiker.h"
#include "game/decorations/StikerManager.h"
#include "game/menus/CommandBarPlacement.h"
#include "game/painting/Farbanje.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

RectTransform& RectOf(const std::string& path) {
    return *dynamic_cast<RectTransform*>(&GameObject::Find(path)->transform());
}

Vector3 CenterOf(const std::string& path) {
    const Rect r = RectOf(path).worldRect();
    return Vector3(r.center().x, r.center().y, 0.0f);
}

bool InsideScreen(const Rect& r) {
    return r.xMin() >= 0.0f && r.yMin() >= 0.0f && r.xMax() <= float(Screen::width()) &&
           r.yMax() <= float(Screen::height());
}

// A screen point over the model's turning box, or none.
std::optional<Vector3> PointOverTheModel(const Camera& camera) {
    for (int y = 40; y < Screen::height(); y += 40) {
        for (int x = 40; x < Screen::width(); x += 40) {
            RaycastHit hit;
            const Vector3 p(float(x), float(y), 0.0f);
            if (Physics::Raycast(camera.ScreenPointToRay(p), hit, 500.0f, 1 << 15)) {
                return p;
            }
        }
    }
    return std::nullopt;
}

// A touch that starts on a panel belongs to the panel: dragging from a brush button onto the
// nail paints nothing and records no undo step, and dragging from a button over the hand does
// not turn it. The same drags on the nail and on the hand still paint and turn.
TEST(DecorationControlsSceneTest, TouchesThatStartOnThePanelsReachNoHandler) {
    LogCapture quiet;
    DesignScene view(true);
    ASSERT_TRUE(view.started());
    view.ZoomTo(3);
    Farbanje* painter = GameObject::Find("ScriptsHolder")->GetComponent<Farbanje>();
    const Texture2D& nail = *painter->listTexture[2];
    const Vector3 middle(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
    // The brush button lies over the nail, so that the press frame itself would paint.
    RectTransform& button = RectOf("Canvas/ColoringMenu/Brush_1");
    const Vector2 home = button.anchoredPosition();
    const auto onTheNail = [&] {
        PlaceRectAt(button, middle.xy() - Vector2(20, 20)); // the button's corner is its pivot
        view.Frames(1);
        ASSERT_EQ(EventSystem::RaycastTopmost(middle.xy()), &button.gameObject());
    };

    const auto before = PixelsOf(nail);
    onTheNail();
    view.Drag(middle, middle + Vector3(0, 30, 0));
    EXPECT_EQ(PixelsOf(nail), before) << "a drag from a brush button paints nothing";
    EXPECT_FALSE(painter->undoButtonsShown());
    button.SetAnchoredPosition(home);
    view.Frames(1);
    view.Drag(middle, middle + Vector3(0, 30, 0));
    EXPECT_NE(PixelsOf(nail), before) << "the same drag on the nail paints";
    const std::size_t steps = painter->listUndo.size();
    onTheNail();
    view.Drag(middle, middle + Vector3(0, 30, 0));
    EXPECT_EQ(painter->listUndo.size(), steps) << "nor does it record the last stroke again";
    EXPECT_FALSE(GlobalVariables::clickedOnGUI);

    view.ZoomTo(0);
    const std::optional<Vector3> over = PointOverTheModel(view.camera());
    ASSERT_TRUE(over.has_value());
    PlaceRectAt(button, over->xy() - Vector2(20, 20)); // the button's corner is its pivot
    view.Frames(1);
    ASSERT_NE(EventSystem::RaycastTopmost(over->xy()), nullptr);
    const Quaternion turn = view.pivot().rotation();
    view.Drag(*over, *over + Vector3(200, 0, 0));
    EXPECT_EQ(view.pivot().rotation(), turn) << "a drag from a button turns nothing";
    button.SetAnchoredPosition(home);
    view.Frames(1);
    view.Drag(*over, *over + Vector3(200, 0, 0));
    EXPECT_NE(view.pivot().rotation(), turn) << "the same drag on the hand turns it";
}

// The sticker pill shows only zoomed in, the ring bar whatever the zoom; both keep inside the
// screen, also for an instance at its edge. The joystick and sliders come with the zoom.
TEST(DecorationControlsSceneTest, CommandBarsFollowTheZoomAndStayOnTheScreen) {
    LogCapture quiet;
    DesignScene view(true, 720, 1280, "Sticker");
    ASSERT_TRUE(view.started());
    MenuManager& menu = *SC::menuManager;
    GameObject* nail = GameObject::Find("3MiddleEdgeNAIL_OBJ");
    GameObject* slot = GameObject::Find("RingInstanca_1");
    ASSERT_NE(nail, nullptr);
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(menu.stickerEditComandHolder->activeSelf()) << "hidden at start";
    EXPECT_FALSE(menu.jewelEditComandHolder->activeSelf()) << "hidden at start";

    menu.ShowStickerEditCommandHolder(nail);
    menu.ShowJewelEditCommandHolder(slot);
    EXPECT_FALSE(menu.stickerEditComandHolder->activeSelf()) << "zoomed out";
    EXPECT_TRUE(menu.jewelEditComandHolder->activeSelf());
    EXPECT_FALSE(menu.ringIndicatorsFoot->activeSelf());
    EXPECT_FALSE(GameObject::Find("Canvas/SliderScale"));
    EXPECT_FALSE(GameObject::Find("Canvas/JoyPad"));

    view.ZoomTo(3);
    menu.ShowStickerEditCommandHolder(nail);
    EXPECT_TRUE(menu.stickerEditComandHolder->activeSelf());
    EXPECT_TRUE(GameObject::Find("Canvas/SliderScale"));
    EXPECT_TRUE(GameObject::Find("Canvas/SliderRotate"));
    EXPECT_TRUE(GameObject::Find("Canvas/JoyPad"));
    const Camera& camera = view.camera();
    GameObject* edge = GameObject::Create("AtTheEdge");
    for (const Vector3 corner : {Vector3(715, 1275, 2), Vector3(5, 5, 2), Vector3(360, 640, 2)}) {
        edge->transform().SetPosition(camera.ScreenToWorldPoint(corner));
        for (GameObject* bar :
             {menu.stickerEditComandHolder.get(), menu.jewelEditComandHolder.get()}) {
            bar == menu.stickerEditComandHolder.get() ? menu.ShowStickerEditCommandHolder(edge)
                                                      : menu.ShowJewelEditCommandHolder(edge);
            view.Frames(1);
            EXPECT_TRUE(InsideScreen(RectOf("Canvas/" + bar->name).worldRect()))
                << bar->name << " at " << corner.x << "," << corner.y;
        }
    }
    view.ZoomTo(0);
    EXPECT_FALSE(GameObject::Find("Canvas/JoyPad"));
}

// The markers sit over their fingers' ring slots; a marker hides them all and puts the
// previewed ring on its slot.
TEST(DecorationControlsSceneTest, RingMarkersSitOverTheirSlotsAndPlaceTheRing) {
    LogCapture quiet;
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}}) {
        DesignScene view(true, width, height, "Ring");
        ASSERT_TRUE(view.started());
        MenuManager& menu = *SC::menuManager;
        menu.Place();
        view.Frames(2);
        ASSERT_TRUE(menu.ringIndicators->activeInHierarchy());
        for (int k = 0; k < 4; ++k) {
            const Vector3 slot = view.camera().WorldToScreenPoint(
                GameObject::Find("RingInstanca_" + std::to_string(k))->transform().position());
            const Vector3 marker =
                CenterOf("Canvas/RingIndicatorsNail/RingMarker_" + std::to_string(k));
            EXPECT_NEAR(marker.x, slot.x, 1.0f) << k;
            EXPECT_NEAR(marker.y, slot.y, 1.0f) << k;
        }

        // The item list puts the chosen ring on the preview; a marker puts it on its finger.
        Jewel* preview = GameObject::Find("RingInterface_Origin")->GetComponent<Jewel>();
        ASSERT_NE(preview, nullptr);
        const auto rings = Parser::GetCategoryShop<JewelItem>("JEWELS");
        ASSERT_TRUE(rings && !rings->empty());
        preview->SetJewel((*rings)[0]);
        menu.SetRingToFinger(2);
        EXPECT_FALSE(menu.ringIndicators->activeSelf());
        EXPECT_EQ(GameObject::Find("RingInstanca_2")->GetComponent<Jewel>()->GetJewel(),
                  preview->GetJewel());
        EXPECT_EQ(GameObject::Find("RingInstanca_1")->GetComponent<Jewel>()->GetJewel(), nullptr);

        // The ring's bar shows whatever the zoom and keeps beside its ring while the camera
        // flies.
        ASSERT_TRUE(menu.jewelEditComandHolder->activeSelf());
        const Vector3 before = CenterOf("Canvas/jewelEditComandHolder");
        view.ZoomTo(4);
        const Vector3 followed = CenterOf("Canvas/jewelEditComandHolder");
        menu.ShowJewelEditCommandHolder(GameObject::Find("RingInstanca_2"));
        const Vector3 placedNow = CenterOf("Canvas/jewelEditComandHolder");
        EXPECT_GT((followed - before).magnitude(), 10.0f);
        EXPECT_NEAR(followed.x, placedNow.x, 1.0f);
        EXPECT_NEAR(followed.y, placedNow.y, 1.0f);
    }
}

// The place button adds the item the list previews to the current nail, by mode.
TEST(DecorationControlsSceneTest, PlaceAddsThePreviewedStoneOrSticker) {
    LogCapture quiet;
    DesignScene view(true, 1280, 720, "Jewling");
    ASSERT_TRUE(view.started());
    const auto stones = Parser::GetCategoryShop<CirkonItem>("CIRKONI");
    const auto stickers = Parser::GetCategoryShop<StikerItem>("STICKERS");
    ASSERT_TRUE(stones && !stones->empty() && stickers && !stickers->empty());
    Transform& nail = *StikerManager::currentNail;
    GameObject::Find("Rhinestone_Origin")->GetComponent<Cirkon>()->dataItem = (*stones)[1];
    GameObject::Find("StikerInterface_Origin")->GetComponent<Stiker>()->dataItem = (*stickers)[2];

    SC::menuManager->Place();
    ASSERT_EQ(nail.Find("CirkonHolder")->childCount(), 1);
    const Cirkon* stone =
        nail.Find("CirkonHolder")->GetChild(0)->gameObject().GetComponent<Cirkon>();
    EXPECT_EQ(stone->dataItem->mesh, (*stones)[1]->mesh);
    EXPECT_NE(stone->dataItem, (*stones)[1]); // the nail holds its own copy

    GlobalVariables::nailMode = GlobalEnum::NailMode::Sticker;
    SC::menuManager->Place();
    ASSERT_EQ(nail.Find("StikerHolder")->childCount(), 1);
    const Stiker* sticker =
        nail.Find("StikerHolder")->GetChild(0)->gameObject().GetComponent<Stiker>();
    EXPECT_EQ(sticker->dataItem->texOffsetX, (*stickers)[2]->texOffsetX);
    EXPECT_EQ(sticker->dataItem->texOffsetY, (*stickers)[2]->texOffsetY);
    EXPECT_EQ(nail.Find("CirkonHolder")->childCount(), 1);
}

} // namespace
