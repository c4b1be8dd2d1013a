/*
 * Exercises the scrolling item list: how a category fills it with cards, what a tap on a card does
 * in the current mode, and how the cards draw their item. Requests go through ScrollManager or
 * ApplicationManager, the cards are read back from the content object, and taps go to ScrollItem
 * directly or through a played script. The last part compares whole paintings made from separate
 * scenes. Card pointers are good only until the list is rebuilt, so the tests fetch them anew
 * after a change of category.
 */
#include "DesignSceneFixture.h"

#include "game/core/JewelItem.h"
#include "game/core/LakItem.h"
#include "game/core/ParserPlacement.h"
#include "game/core/PaternItem.h"
#include "game/core/TattooItem.h"
#include "game/menus/ApplicationManager.h"
#include "game/menus/Menu.h"
#include "game/menus/ModeManager.h"
#include "game/menus/ScrollItem.h"
#include "game/menus/ScrollManager.h"
#include "game/painting/Farbanje.h"
#include "game/storage/Parser.h"
#include "platform/anim/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <functional>

namespace {

using Mode = GlobalEnum::NailMode;

constexpr const char* kContent = "Canvas/ScrollMenu/Scroll View/Viewport/Content";

// Returns the active children named "ITEM_..." in child order, which is the order of their item
// numbers' positions in the list. Inactive children are skipped, and a missing content object
// gives an empty list.
std::vector<GameObject*> Cards() {
    std::vector<GameObject*> cards;
    const GameObject* content = GameObject::Find(kContent);
    for (int i = 0; content != nullptr && i < content->transform().childCount(); ++i) {
        GameObject& card = content->transform().GetChild(i)->gameObject();
        if (card.activeSelf() && card.name.starts_with("ITEM_")) {
            cards.push_back(&card);
        }
    }
    return cards;
}

// Looks the cards up on every call, so it does not hand out a card from before a rebuild. If i is
// too large, the failure is recorded and at() then throws, which ends the test instead of reading
// past the end.
ScrollItem& Card(std::size_t i) {
    const std::vector<GameObject*> cards = Cards();
    EXPECT_LT(i, cards.size());
    return *cards.at(i)->GetComponent<ScrollItem>();
}

bool ListOpen() {
    return SC::menuManager->scrollMenu && SC::menuManager->scrollMenu->IsOpen();
}

// The list's scene, started in a mode without a list.
class ItemListTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for every TEST_F, so each test gets a fresh scene. Whether it
    // started has to be asserted in the test body before the managers are used.
    DesignScene scene{true, 1280, 720, "SkinColor"};
    ScrollManager* lists() { return SC::scrollManger.get(); }
};

} // namespace

TEST_F(ItemListTest, TheSameCategoryAgainKeepsItsCardsAndScrollsToTheStart) {
    ASSERT_TRUE(scene.started());
    ASSERT_NE(lists(), nullptr);
    lists()->RefreshStickers();
    const std::vector<GameObject*> first = Cards();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front()->name, "ITEM_0");
    Transform& content = GameObject::Find(kContent)->transform();
    // Moves the list away from its start, so that the zero expected below can only come from the
    // second refresh.
    content.SetLocalPosition({-700.0f, 0.0f, 0.0f});
    ModeManager::listCurrentModeItems.reset(); // a rebuild would reload it
    lists()->RefreshStickers();
    // Compares pointers, so cards rebuilt with equal contents would fail.
    EXPECT_EQ(Cards(), first);
    EXPECT_FALSE(ModeManager::listCurrentModeItems.has_value());
    EXPECT_EQ(content.localPosition().x, 0.0f);
    EXPECT_TRUE(ListOpen());
    lists()->RefreshTattoo();
    scene.Frames(1);
    // Only the address of the old card is compared; it must not be dereferenced after the rebuild.
    EXPECT_NE(Cards().front(), first.front());
    EXPECT_EQ(lists()->lastRefreshed, "TATTOO");
}

TEST_F(ItemListTest, OmbrePatternKeepsTheListAndAPolishReopensThePatterns) {
    ASSERT_TRUE(scene.started());
    SC::applicationManager->SetCategoryOmbre();
    ASSERT_EQ(lists()->lastRefreshed, "PATERNS");
    Card(1).OnScrollItemClick();
    EXPECT_TRUE(ListOpen());
    EXPECT_EQ(lists()->lastRefreshed, "PATERNS");

    lists()->RefreshPolishes();
    scene.Frames(1);
    // Holds the polish itself, because the tap refills the list with patterns and the card can no
    // longer be asked for it.
    const std::shared_ptr<LakItem> polish = Card(3).currentLak;
    ASSERT_NE(polish, nullptr);
    Card(3).OnScrollItemClick();
    scene.Frames(1);
    EXPECT_TRUE(ListOpen());
    EXPECT_EQ(lists()->lastRefreshed, "PATERNS");
    // Looks at a card's content as well, since lastRefreshed alone would not show that the cards
    // were really replaced.
    EXPECT_NE(Card(0).currentPattern, nullptr);
    EXPECT_EQ(SC::farbanje->bojaAlfe, Color32(polish->mainColor));
}

TEST_F(ItemListTest, PolishTapOutsideOmbreClosesTheList) {
    ASSERT_TRUE(scene.started());
    SC::applicationManager->SetCategoryBrush();
    ASSERT_TRUE(ListOpen());
    Card(2).OnScrollItemClick();
    EXPECT_FALSE(ListOpen());
}

TEST(ItemListCellsTest, StickersGoRowByRowPatternsColumnByColumn) {
    struct Case {
        int x, y;
        std::size_t size;
        // An empty value means that the cell holds no item.
        std::optional<std::size_t> sticker, pattern;
    };
    // With n as the whole part of the square root of size, a sticker's index is y * n + x and a
    // pattern's is x * n + y. For (1, 2) of 16, n is 4, giving 9 and 6. For (3, 4) of 15, n is 3:
    // the sticker index 15 is past the end, while the pattern index 13 still fits. So it is the
    // index that is held against size, not x and y against n.
    const std::vector<Case> cases = {
        {1, 2, 16, 9, 6},
        {3, 0, 16, 3, 12},
        {0, 3, 16, 12, 3},
        // 15 cells make a 3 x 3 grid; its tail is reachable by one order only.
        {3, 4, 15, std::nullopt, 13},
        {-1, 0, 16, std::nullopt, std::nullopt},
        {0, 0, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScrollItem::StickerCell(c.x, c.y, c.size), c.sticker) << c.x << "," << c.y;
        EXPECT_EQ(ScrollItem::PatternCell(c.x, c.y, c.size), c.pattern) << c.x << "," << c.y;
    }
}

TEST_F(ItemListTest, TattooNoneIsAnEmptyCardOthersShowTheirPictureInBlack) {
    ASSERT_TRUE(scene.started());
    lists()->RefreshTattoo();
    int empty = 0;
    for (GameObject* card : Cards()) {
        const ScrollItem& item = *card->GetComponent<ScrollItem>();
        ASSERT_NE(item.currentTattoo, nullptr);
        const Image& image =
            *card->transform().Find("Tattoo/Mask/Image")->gameObject().GetComponent<Image>();
        // The id with nothing after the underscore is the "none" entry. It hides its picture
        // through zero alpha, and the count below demands exactly one such card.
        if (item.currentTattoo->idTatto == "patern_") {
            ++empty;
            EXPECT_EQ(image.color.a, 0.0f);
        } else {
            EXPECT_TRUE(image.sprite.has_value()) << item.currentTattoo->idTatto;
            EXPECT_EQ(image.color, Color::black());
        }
    }
    EXPECT_EQ(empty, 1);
}

TEST_F(ItemListTest, ARingWithoutStonesHidesItsStone) {
    ASSERT_TRUE(scene.started());
    lists()->RefreshRings();
    ScrollItem& card = Card(0);
    // Fetched once and used across both SetRing calls, so the card has to switch this renderer on
    // and off, not replace the object.
    Renderer* stone = card.transform()
                          .Find("Ring/RingInstanca/Rhinestone")
                          ->gameObject()
                          .GetComponent<Renderer>();
    // Works on a copy, so clearing the stones leaves the ring held by the card's catalogue entry
    // as it was.
    auto bare = std::make_shared<JewelItem>(*card.currentRing);
    bare->listCirkon.clear();
    card.SetRing(bare);
    EXPECT_FALSE(stone->enabled());
    // Goes back from no stone to one, which shows that the hidden state is undone when the card
    // gets another ring.
    auto withStone = std::make_shared<JewelItem>(*bare);
    withStone->listCirkon.push_back(std::make_shared<CirkonItem>());
    withStone->listCirkon.back()->mesh = "Rhinestone_Round";
    card.SetRing(withStone);
    EXPECT_TRUE(stone->enabled());
    EXPECT_EQ(card.currentRing, withStone);
}

TEST_F(ItemListTest, TheLeftEdgeMakesRoomForThePaintingPanels) {
    ASSERT_TRUE(scene.started());
    const GameObject* frame = GameObject::Find("Canvas/ScrollMenu/Scroll View");
    ASSERT_NE(frame, nullptr);
    // The offsets exist only on RectTransform, so the cast also checks that the frame is an
    // interface element.
    const auto* view = dynamic_cast<const RectTransform*>(&frame->transform());
    ASSERT_NE(view, nullptr);
    const std::vector<std::pair<Mode, float>> cases = {
        {Mode::Ombre, 265},   {Mode::Stencil, 265}, {Mode::Brush, 265}, {Mode::SkinColor, 105},
        {Mode::Jewling, 105}, {Mode::Sticker, 105}, {Mode::Ring, 105},  {Mode::Tattoo, 105}};
    for (const auto& [mode, left] : cases) {
        // Sets the mode variable directly and calls only the positioning step, so no panel or list
        // has to open. The three painting modes move the left edge from 105 to 265, which is 160
        // units of room; the other edges stay put.
        GlobalVariables::nailMode = mode;
        lists()->SetScrollPosition();
        EXPECT_EQ(view->offsetMin(), Vector2(left, 19)) << static_cast<int>(mode);
        EXPECT_EQ(view->offsetMax(), Vector2(-105, 140));
    }
}

TEST_F(ItemListTest, ACategoryTheCatalogueLacksOpensEmpty) {
    ASSERT_TRUE(scene.started());
    // Fills the list first, so the empty result shows that the old cards were cleared, not that
    // none had ever been made.
    lists()->RefreshTattoo();
    scene.Frames(1);
    ASSERT_FALSE(Cards().empty());
    Parser::dicCategoryShop->erase("STICKERS");
    lists()->RefreshStickers();
    scene.Frames(1);
    EXPECT_TRUE(Cards().empty());
    EXPECT_TRUE(ListOpen());
    EXPECT_EQ(lists()->lastRefreshed, "STICKERS");
}

// Played with the mouse: the brush mode's list, a polish card, then a stroke on the nail the
// mode flew to.
TEST_F(ItemListTest, APolishPickedFromTheListPaintsTheNail) {
    ASSERT_TRUE(scene.started());
    const std::string script = "press \"Canvas/ModeBar/Mode_Brush\"\nwait 30\n"
                               "press \"" +
                               std::string(kContent) +
                               "/ITEM_3\"\nwait 150\n"
                               "drag 560 340 720 380 20\nwait 2";
    // Each runner step goes through the fixture's scene, and the pointer is that of the app inside
    // it, so presses and frames reach the same game.
    ScenarioRunner runner([this] { scene.Frames(1); }, scene.app().pointer(), nullptr);
    const Color32 before = SC::farbanje->bojaAlfe;
    const auto polishes = Parser::GetCategoryShop<LakItem>("LAKOVI");
    // The script presses ITEM_3, which stands for entry 3 of the category, so at least four
    // polishes are needed.
    ASSERT_TRUE(polishes && polishes->size() > 3);
    const Color32 chosen = (*polishes)[3]->mainColor;
    // If the brush already had the chosen colour, the comparison after the run would pass without
    // any pick.
    ASSERT_NE(before, chosen);
    const ScenarioResult r = runner.Run(ScenarioScript::Parse(script));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(SC::farbanje->bojaAlfe, chosen);
    EXPECT_FALSE(ListOpen());
    EXPECT_FALSE(SC::farbanje->listUndo.empty()); // the stroke was painted
}

namespace {

// The painting after a tap on the first pattern card matching pick, in the ombre panel, with the
// change-place button "Place_<place>" pressed first through its scene binding.
std::vector<Color32> PaintedWithPlace(int place,
                                      const std::function<bool(const PaternItem&)>& pick) {
    // Each call has its own scene, so every painting starts from the same state and the results
    // can be compared with each other.
    DesignScene scene{true, 1280, 720, "SkinColor"};
    // Uses EXPECT because the ASSERT macros need a function that returns void. On failure an empty
    // vector goes back to the caller.
    EXPECT_TRUE(scene.started());
    SC::applicationManager->SetCategoryOmbre();
    GameObject* button = GameObject::Find("Canvas/OmbreMenu/Place_" + std::to_string(place));
    EXPECT_NE(button, nullptr) << place;
    if (button == nullptr) {
        return {};
    }
    button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(button->GetComponent<Animator>()->GetBool("IsOpen"));
    // Pressing the button stores the place number, which is what makes it count for the pattern
    // tapped next.
    EXPECT_EQ(ParserPlacement::lastCirkonPresed, place);
    for (GameObject* card : Cards()) {
        ScrollItem& item = *card->GetComponent<ScrollItem>();
        if (item.currentPattern && pick(*item.currentPattern)) {
            // Copies the pixels, since the tap paints into the array and a reference would show
            // the new state twice.
            const std::vector<Color32> before = *SC::farbanje->arrayFarbe.GetArray();
            item.OnScrollItemClick();
            scene.Frames(1);
            const std::vector<Color32> after = *SC::farbanje->arrayFarbe.GetArray();
            EXPECT_NE(before, after) << "the pattern changed nothing";
            return after;
        }
    }
    ADD_FAILURE() << "no pattern card to tap";
    return {};
}

// Recognises the tip by its cell in the pattern texture, not by its position in the list.
bool IsTip(const PaternItem& p) {
    return p.texOffsetX == ScrollItem::kTipCellX && p.texOffsetY == ScrollItem::kTipCellY;
}

} // namespace

// The top place lays the tip pattern whichever pattern is tapped; the whole-nail place lays the
// tapped one.
TEST(ItemListPlaceTest, TheTopPlaceLaysTheTipWhicheverPatternIsTapped) {
    // Three runs are compared: another pattern at the top place (3), the tip on the whole nail
    // (0), and another pattern on the whole nail (0). The first has to equal the second.
    const auto notTip = [](const PaternItem& p) { return !IsTip(p); };
    const std::vector<Color32> topOfOther = PaintedWithPlace(3, notTip);
    const std::vector<Color32> tipOnWhole = PaintedWithPlace(0, IsTip);
    const std::vector<Color32> otherOnWhole = PaintedWithPlace(0, notTip);
    // Without this, two runs that failed and returned nothing would compare as equal.
    ASSERT_FALSE(topOfOther.empty());
    EXPECT_TRUE(topOfOther == tipOnWhole);
    // Rules out that the place was ignored and the tapped pattern laid as it is.
    EXPECT_FALSE(topOfOther == otherOnWhole);
}
