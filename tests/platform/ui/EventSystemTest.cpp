#include "UiTestSupport.h"

#include "platform/log/Debug.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

#include <stdexcept>

namespace {

using Log = std::vector<std::string>;

class EventSystemTest : public UiTest {
protected:
    EventSystemTest() {
        backdrop.raycastTarget = false; // decoration: never a pointer target
        button.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        button.gameObject().AddComponent<ClickRecorder>().log = &log;
    }

    Button& theButton() { return *button.GetComponent<Button>(); }

    Canvas& canvas = MakeCanvas();
    EventSystem& events = MakeEventSystem();
    Image& backdrop = MakeImage("Backdrop", canvas, {0, 0, 1280, 720});
    Image& button = MakeImage("Button", canvas, {100, 100, 200, 80});
    Log log;
    int clicks = 0;
};

TEST_F(EventSystemTest, PressAndReleaseOnAButtonClicksIt) {
    Press({150, 140});
    Release({160, 130});
    EXPECT_EQ(log, (Log{"Button.enter", "Button.down", "Button.up", "Button.click"}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressThatEndsElsewhereSendsDownAndUpButNoClick) {
    Press({150, 140});
    Frame({600, 500});
    Release({600, 500});
    EXPECT_EQ(log, (Log{"Button.enter", "Button.down", "Button.exit", "Button.up"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, LeavingAndComingBackBeforeReleaseStillClicks) {
    Press({150, 140});
    Frame({600, 500});
    Frame({150, 140});
    Release({150, 140});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonThatIsNotInteractableTakesNoClick) {
    theButton().SetInteractable(false);
    Press({150, 140});
    Release({150, 140});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(theButton().currentState(), Selectable::State::Disabled);
}

TEST_F(EventSystemTest, CanvasGroupsGateClicksAndThePointer) {
    auto& group = button.gameObject().AddComponent<CanvasGroup>();
    const struct {
        bool interactable;
        bool blocksRaycasts;
        bool clicks;
        bool over;
    } cases[] = {
        {true, true, true, true},
        {false, true, false, true}, // still catches the pointer, but does nothing
        {true, false, false, false},
        {false, false, false, false}, // a switched-off group: blocks both
    };
    for (const auto& c : cases) {
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocksRaycasts;
        clicks = 0;
        Press({150, 140});
        EXPECT_EQ(events.IsPointerOverGameObject(), c.over) << c.interactable << c.blocksRaycasts;
        Release({150, 140});
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.interactable << c.blocksRaycasts;
    }
}

TEST_F(EventSystemTest, GroupOnAParentAppliesToItsChildren) {
    RectTransform& panel = MakeBox("Panel", canvas, {0, 0, 640, 720});
    button.transform().SetParent(&panel, false);
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    backdrop.raycastTarget = true;
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(EventSystem::RaycastTopmost({150, 140}), &backdrop.gameObject());
    group.blocksRaycasts = true;
    group.interactable = false;
    Press({150, 140});
    Release({150, 140});
    EXPECT_EQ(clicks, 0);
    auto& inner = button.gameObject().AddComponent<CanvasGroup>();
    inner.ignoreParentGroups = true; // a group that ignores its parents restores interaction
    Press({150, 140});
    Release({150, 140});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerIsOverAnElementExactlyOverPointerTargets) {
    RectTransform& mask = MakeBox("Mask", canvas, {800, 100, 200, 200});
    mask.gameObject().AddComponent<RectMask2D>();
    // Half of the masked image hangs out of its mask.
    Image& masked = MakeImage("Masked", mask, {0, 100, 200, 200});
    Image& hidden = MakeImage("Hidden", canvas, {400, 400, 100, 100});
    hidden.gameObject().SetActive(false);
    Image& off = MakeImage("Off", canvas, {600, 400, 100, 100});
    off.SetEnabled(false);
    Canvas::ForceUpdateCanvases();
    (void)masked;

    const struct {
        Vector2 point;
        bool over;
    } cases[] = {
        {{150, 140}, true},  // the button
        {{100, 100}, true},  // its bottom-left corner is inside
        {{300, 180}, false}, // its top-right corner is not
        {{50, 50}, false},   // only the backdrop, which is no pointer target
        {{900, 250}, true},  // the masked image inside its mask
        {{900, 350}, false}, // the masked image outside its mask
        {{450, 450}, false}, // an inactive element
        {{650, 450}, false}, // a disabled image
    };
    for (const auto& c : cases) {
        Frame(c.point);
        EXPECT_EQ(events.IsPointerOverGameObject(), c.over) << c.point.x << ", " << c.point.y;
    }
}

TEST_F(EventSystemTest, TopmostCanvasAndLastDrawnElementWin) {
    Image& cover = MakeImage("Cover", canvas, {120, 120, 50, 50}); // drawn after the button
    Canvas& top = MakeCanvas(0.5f, 10);
    Image& popup = MakeImage("Popup", top, {250, 150, 100, 100});
    // Made later but sorted under: the lower sorting order loses wherever they overlap.
    Canvas& bottom = MakeCanvas(0.5f, -5);
    MakeImage("Under", bottom, {0, 0, 1280, 720});
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(EventSystem::RaycastTopmost({130, 130}), &cover.gameObject());
    EXPECT_EQ(EventSystem::RaycastTopmost({260, 160}), &popup.gameObject());
    EXPECT_EQ(EventSystem::RaycastTopmost({110, 110}), &button.gameObject());
    EXPECT_EQ(EventSystem::RaycastTopmost({1000, 600})->name, "Under");
}

TEST_F(EventSystemTest, DisabledEventSystemSendsNothingAndStaysCurrent) {
    EXPECT_EQ(EventSystem::current(), &events);
    events.SetEnabled(false);
    Press({150, 140});
    Release({150, 140});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::current(), &events);
}

TEST_F(EventSystemTest, EventsGoToTheFirstHandlerUpTheParents) {
    RectTransform& label = MakeBox("Label", button, {10, 10, 50, 20});
    label.gameObject().AddComponent<Image>();
    Press({115, 115});
    Release({115, 115});
    EXPECT_EQ(clicks, 1);
    // Enter goes to every recorder from the element up; only the button has one.
    EXPECT_EQ(log, (Log{"Button.enter", "Button.down", "Button.up", "Button.click"}));
}

class Thrower : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler broke"); }
};

TEST_F(EventSystemTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    button.gameObject().AddComponent<Thrower>();
    LogCapture cap;
    Press({150, 140});
    Release({150, 140});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(cap.Contains(LogType::Exception, "handler broke"));
}

// A vertical scroll view (300 x 400 at (500, 100)) with ten 100-high buttons in its content.
class ScrollViewTest : public UiTest {
protected:
    ScrollViewTest() {
        view.gameObject().AddComponent<Image>();
        view.gameObject().AddComponent<RectMask2D>();
        scroll.content = &content;
        scroll.horizontal = false;
        for (int i = 0; i < 10; ++i) {
            Image& item =
                MakeImage("Item" + std::to_string(i), content, {0, float(900 - 100 * i), 300, 100});
            item.gameObject().AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
            item.gameObject().AddComponent<ClickRecorder>().log = &log;
        }
        Canvas::ForceUpdateCanvases();
    }

    Canvas& canvas = MakeCanvas();
    EventSystem& events = MakeEventSystem();
    RectTransform& view = MakeBox("View", canvas, {500, 100, 300, 400});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    // Content 1000 high, its top at the view's top.
    RectTransform& content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0, 1});
    Log log;
    int clicks = 0;
};

TEST_F(ScrollViewTest, DragScrollsTheViewAndDoesNotClickItsItems) {
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);
    DragAndRelease({600, 250}, {600, 450});
    // The content follows the finger from where the drag began (past the threshold) and glides
    // on a little after the release.
    EXPECT_GT(content.anchoredPosition().y, 150.0f);
    EXPECT_LT(content.anchoredPosition().y, 260.0f);
    EXPECT_EQ(clicks, 0);
    // Item 2 was pressed, got its up when the drag began, and no item was clicked.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Log(log.begin(), log.begin() + 3), (Log{"Item2.enter", "Item2.down", "Item2.up"}));
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("click"), std::string::npos) << line;
        EXPECT_EQ(line.find("down"), line == "Item2.down" ? 6u : std::string::npos) << line;
    }
    EXPECT_LT(scroll.verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollViewTest, SmallMovesBelowTheDragThresholdStillClick) {
    const struct {
        int threshold;
        float move;
        int clicks;
    } cases[] = {{10, 5, 1}, {10, 9, 1}, {3, 5, 0}, {10, 15, 0}};
    for (const auto& c : cases) {
        events.pixelDragThreshold = c.threshold;
        clicks = 0;
        scroll.StopMovement();
        scroll.SetVerticalNormalizedPosition(0.5f);
        DragAndRelease({600, 300}, {600, 300 + c.move}, 1);
        EXPECT_EQ(clicks, c.clicks) << c.threshold << " / " << c.move;
    }
}

TEST_F(ScrollViewTest, TheWheelScrollsByStepsAndStopsAtTheEnds) {
    scroll.scrollSensitivity = 100.0f;
    const struct {
        Vector2 wheel;
        float contentY; // after the turn; 0 shows the top, 600 the bottom
    } turns[] = {
        {{0, -2}, 200}, // back: the content moves up, what lies below comes into view
        {{0, 1}, 100},  // forward: back towards the top
        {{1, 0}, 200},  // a sideways wheel scrolls a list that only scrolls vertically
        {{0, -9}, 600}, // never past the bottom
        {{0, 20}, 0},   // nor past the top
    };
    for (const auto& t : turns) {
        RawInput::AddScroll(t.wheel);
        Frame({600, 300});
        EXPECT_NEAR(content.anchoredPosition().y, t.contentY, 1e-3f)
            << t.wheel.x << " " << t.wheel.y;
    }
    // Outside the view the wheel reaches no list.
    RawInput::AddScroll({0, -2});
    Frame({100, 300});
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 1e-3f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollViewTest, ItemsOutsideTheViewportAreNotHit) {
    // Items 4 to 9 hang below the view, where the mask hides them.
    EXPECT_EQ(EventSystem::RaycastTopmost({600, 50}), nullptr);
    EXPECT_EQ(EventSystem::RaycastTopmost({600, 150})->name, "Item3");
}

} // namespace
