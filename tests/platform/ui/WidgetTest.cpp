/*
 * Tests the slider, toggle, button and scroll view by building small hierarchies and checking
 * their values, colours, rectangles and callbacks. Many cases send pointer input through the base
 * fixture's frames, while others call setters or clone an object directly. Both fixtures build a
 * canvas and an event system as members; the scroll fixture adds a view and tall content that its
 * cases drag, fling and let settle. World rectangles are read after a forced canvas update, so
 * that they reflect the latest value.
 */
#include "UiTestSupport.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/PersistentCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"

#include <memory>

namespace {

class WidgetTest : public UiTest {
protected:
    // Member initialisers run after the base fixture's constructor, so the runtime, scene and
    // screen size are ready when these objects are created.
    Canvas& canvas = MakeCanvas();
    EventSystem& events = MakeEventSystem();
};

TEST_F(WidgetTest, SliderClampsRoundsAndReportsOnlyChanges) {
    Image& bar = MakeImage("Bar", canvas, {100, 100, 200, 20});
    auto& slider = bar.gameObject().AddComponent<Slider>();
    std::vector<float> heard;
    // Attached before the range is set, so the exact list checked below also shows that setting up
    // the range reported nothing.
    slider.onValueChanged.AddListener([&heard](float v) { heard.push_back(v); });
    slider.SetMinValue(0);
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);

    // In a range of 0 to 10, 3.4 rounds to 3 and 3.6 to 4, while 12 and -1 are pulled to the ends.
    // 0.2 rounds to the 0 already held, so five sets give four reports.
    const struct {
        float set;
        float value;
    } cases[] = {{3.4f, 3}, {3.6f, 4}, {12, 10}, {-1, 0}, {0.2f, 0}};
    for (const auto& c : cases) {
        slider.SetValue(c.set);
        EXPECT_EQ(slider.value(), c.value) << c.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{3, 4, 10, 0})); // the last set changed nothing
    // Passing false changes the value silently: the list stays at four entries, yet 5 of 10 reads
    // back as 0.5.
    slider.SetValue(5, false);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(slider.normalizedValue(), 0.5f);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndMovesFillAndHandle) {
    Image& bar = MakeImage("Bar", canvas, {100, 100, 200, 20});
    // Both areas stretch over the whole bar, so the fill and the handle have its full 200 pixels
    // to travel in.
    RectTransform& fillArea = MakeRect("Fill Area", bar, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform& fill = MakeRect("Fill", fillArea, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    RectTransform& handleArea = MakeRect("Handle Area", bar, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform& handle = MakeRect("Handle", handleArea, {0, 0}, {0, 1}, {0, 0}, {10, 0});
    auto& slider = bar.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.SetMaxValue(100);

    // The bar runs from x = 100 to 300, so 150 gives 50 / 200 = 0.25 of the maximum 100, and 250
    // below gives 0.75.
    Press({150, 110}); // a quarter along
    EXPECT_NEAR(slider.value(), 25.0f, 0.01f);
    Frame({250, 110}); // dragged: no threshold, the handle follows at once
    EXPECT_NEAR(slider.value(), 75.0f, 0.01f);
    // x = 400 would map to 1.5 times the range; the value stops at the maximum, and the release at
    // the same point leaves it there.
    Frame({400, 110}); // beyond the end
    Release({400, 110});
    EXPECT_EQ(slider.value(), 100.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(RectNear(fill.worldRect(), {100, 100, 200, 20}));
    EXPECT_NEAR(handle.worldRect().center().x, 300.0f, 0.01f);

    // A value of 25 covers 50 of the 200 pixels, measured from the right edge at 300, so the fill
    // spans 250 to 300.
    slider.direction = Slider::Direction::RightToLeft;
    slider.SetValue(25);
    Canvas::ForceUpdateCanvases();
    EXPECT_TRUE(RectNear(fill.worldRect(), {250, 100, 50, 20})); // fills from the right
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    Image& box = MakeImage("Box", canvas, {100, 100, 40, 40});
    Image& check = MakeImage("Check", box, {5, 5, 30, 30});
    auto& toggle = box.gameObject().AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&heard](bool on) { heard.push_back(on); });

    // The toggle starts on, so this first click turns it off and hides the graphic.
    Press({120, 120});
    Release({120, 120});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    toggle.SetIsOn(true);
    EXPECT_TRUE(check.enabled());
    // A silent set, which is why the list ends with the true from the call before it.
    toggle.SetIsOn(false, false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(WidgetTest, ButtonTintsItsStatesAndSwapsSprites) {
    Image& image = MakeImage("Button", canvas, {100, 100, 200, 80});
    auto& button = image.gameObject().AddComponent<Button>();
    button.colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1);
    Press({150, 140});
    EXPECT_EQ(image.drawColor(), Color(0.5f, 0.5f, 0.5f, 1));
    Release({150, 140});
    EXPECT_EQ(image.drawColor(), button.colors.highlightedColor); // the mouse is still over it
    // Outside the button, which covers x 100 to 300 and y 100 to 180, so the hover tint has to go.
    Frame({800, 600});
    EXPECT_EQ(image.drawColor(), Color::white());

    auto texture = std::make_shared<Texture2D>(4, 4);
    Sprite normal{"normal", texture, Rect(0, 0, 2, 2)};
    Sprite pressed{"pressed", texture, Rect(2, 2, 2, 2)};
    // The swap replaces image.sprite itself, so getting "normal" back at the end shows that the
    // button remembers the original sprite.
    image.sprite = normal;
    button.transition = Selectable::Transition::SpriteSwap;
    button.spriteState.pressedSprite = pressed;
    Press({150, 140});
    EXPECT_EQ(image.sprite->name, "pressed");
    EXPECT_EQ(image.drawColor(), Color::white()); // no tint with a sprite swap
    Release({150, 140});
    Frame({800, 600});
    EXPECT_EQ(image.sprite->name, "normal");
}

// Receives a call that is bound by name: the button's call holds the strings "ClickTarget" and
// "Take", and the method registry maps the second to the member function.
class ClickTarget : public Behaviour {
public:
    std::string received;
    void Take(std::string value) { received = value; }
    static void RegisterMethods(MethodRegistry<ClickTarget>& r) {
        r.Method("Take", &ClickTarget::Take);
    }
};

TEST_F(WidgetTest, ButtonRunsSceneBoundCallsBeforeCodeListeners) {
    RegisterUiComponents();
    // The name registered here has to match call.component below, or the call could not find its
    // receiver by name.
    ComponentRegistry::Register<ClickTarget>("ClickTarget");
    Image& image = MakeImage("Button", canvas, {100, 100, 200, 80});
    auto& button = image.gameObject().AddComponent<Button>();
    auto& target = GameObject::Create("Target")->AddComponent<ClickTarget>();
    PersistentCall call;
    call.target = &target.gameObject();
    call.component = "ClickTarget";
    call.method = "Take";
    // Selects which stored argument is passed on, here stringArgument.
    call.argument = "string";
    call.stringArgument = "Shop";
    button.onClick.persistentCalls.Add(call);
    std::string seenByListener;
    // Copies what the target holds at the moment the listener runs. It sees "Shop" only if the
    // bound call ran first; in the other order it would copy an empty string.
    button.onClick.AddListener([&] { seenByListener = target.received; });

    Press({150, 140});
    Release({150, 140});
    EXPECT_EQ(target.received, "Shop");
    EXPECT_EQ(seenByListener, "Shop");
    // Without this, the last check would pass on the value left by the click.
    target.received.clear();
    EXPECT_TRUE(CallMethod(button, "Press")); // as a scenario's "press this button" does
    EXPECT_EQ(target.received, "Shop");
}

// A 200 x 200 view over 200 x 1000 content whose top starts at the view's top.
class ScrollRectTest : public UiTest {
protected:
    // Runs after the members below are built, so scroll, content and heard are all usable here.
    // The closing canvas update gives the tests a finished layout to start from.
    ScrollRectTest() {
        scroll.horizontal = false;
        scroll.content = &content;
        scroll.onValueChanged.AddListener([this](Vector2 p) { heard.push_back(p); });
        MakeImage("Item", content, {0, 0, 200, 1000});
        Canvas::ForceUpdateCanvases();
    }

    // Frames until the content stops moving (at most ten seconds).
    void Settle() {
        // At least two frames run before a zero velocity ends the loop, so content that has yet to
        // start springing back isn't taken for settled. The pointer waits at (0, 0), outside the
        // view.
        for (int i = 0; i < 600 && (i < 2 || scroll.velocity() != Vector2::zero()); ++i) {
            Frame({0, 0});
        }
        // Gives content that seemed at rest time to move again before a test reads its position.
        for (int i = 0; i < 30; ++i) {
            Frame({0, 0});
        }
    }

    // Declaration order matters: the view needs the canvas, and both the scroll component and the
    // content need the view.
    Canvas& canvas = MakeCanvas();
    EventSystem& events = MakeEventSystem();
    Image& viewImage = MakeImage("View", canvas, {100, 100, 200, 200});
    ScrollRect& scroll = viewImage.gameObject().AddComponent<ScrollRect>();
    // Anchored along the view's top edge with a top-left pivot, so y = 0 aligns the tops and a
    // larger y lifts the content to show what lies further down.
    RectTransform& content =
        MakeRect("Content", viewImage, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0, 1});
    std::vector<Vector2> heard;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTheContentEnds) {
    // The content can travel 1000 - 200 = 800 pixels. Position 1 is the top at y = 0, position 0
    // is y = 800, and 0.25 is 0.75 * 800 = 600.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll.SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content.anchoredPosition().y, 800.0f, 0.01f); // the bottom end is showing
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content.anchoredPosition().y, 600.0f, 0.01f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.25f, 1e-4f);
    Frame({0, 0});
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back().y, 0.25f, 1e-4f);
}

TEST_F(ScrollRectTest, ReleasedFlingGlidesOnAndSlowsDown) {
    Press({200, 150});
    // Six moves of 20 pixels lead from 150 to 270, where the release follows without a pause, so
    // the content still has speed when let go.
    for (int i = 1; i <= 6; ++i) {
        Frame({200, 150 + 20.0f * float(i)});
    }
    Release({200, 270});
    const float atRelease = content.anchoredPosition().y;
    EXPECT_GT(scroll.velocity().y, 100.0f);
    // The pointer stays put with the button up, so further movement can only come from inertia.
    Frame({200, 270});
    Frame({200, 270});
    EXPECT_GT(content.anchoredPosition().y, atRelease);
    Settle();
    // An exact comparison: the glide has to end in a true zero within Settle's frame limit, not
    // just become slow.
    EXPECT_EQ(scroll.velocity(), Vector2::zero());
}

TEST_F(ScrollRectTest, ElasticEndsStretchWhileDraggedAndSpringBack) {
    // Pull the content down past its top end by 100 pixels of finger.
    DragAndRelease({200, 250}, {200, 150}, 4);
    // Pulling down from the top opens a gap above the content, which makes y negative.
    const float stretched = content.anchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -100.0f); // rubber: less than the finger moved
    Settle();
    EXPECT_NEAR(content.anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedEndsStopHardAndUnrestrictedGoesAnywhere) {
    scroll.movementType = ScrollRect::MovementType::Clamped;
    DragAndRelease({200, 250}, {200, 150}, 4);
    // Exactly 0: under clamping the drag leaves no stretch behind. The second drag therefore
    // starts from the same place.
    EXPECT_EQ(content.anchoredPosition().y, 0.0f);

    scroll.movementType = ScrollRect::MovementType::Unrestricted;
    // With inertia off, the content should stay where the finger left it, so the position after
    // Settle tests for a spring back and not for a glide.
    scroll.inertia = false;
    DragAndRelease({200, 250}, {200, 150}, 4);
    EXPECT_LT(content.anchoredPosition().y, -50.0f);
    Settle();
    EXPECT_LT(content.anchoredPosition().y, -50.0f);
}

TEST_F(ScrollRectTest, ContentDoesNotMoveAlongALockedAxis) {
    // The fixture's constructor turned horizontal scrolling off, so 100 pixels of sideways drag
    // must leave x at exactly 0.
    DragAndRelease({150, 200}, {250, 200}, 4); // sideways, horizontal scrolling off
    EXPECT_EQ(content.anchoredPosition().x, 0.0f);
}

} // namespace

namespace {

TEST_F(WidgetTest, CloningAWidgetCopiesItsFieldsAndRemapsItsReferences) {
    Image& bar = MakeImage("Bar", canvas, {100, 100, 200, 20});
    // The bar's first child, which is why the clone's fill is looked up with GetChild(0).
    RectTransform& fill = MakeRect("Fill", bar, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    auto& slider = bar.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    slider.SetValue(4);
    bar.color = Color(0.2f, 0.4f, 0.6f, 1);
    auto& button = bar.gameObject().AddComponent<Button>();
    // The call needs no target, because only the number of copied calls is checked.
    PersistentCall call;
    call.method = "Take";
    button.onClick.persistentCalls.Add(call);

    GameObject* copy = Object::Instantiate(bar.gameObject(), &canvas.transform());
    ASSERT_NE(copy, nullptr);
    const Slider* s = copy->GetComponent<Slider>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->value(), 4.0f);
    EXPECT_TRUE(s->wholeNumbers());
    // A reference inside the cloned hierarchy must lead to the clone's own child. If it were
    // copied unchanged, moving the clone's slider would resize the original's fill.
    EXPECT_EQ(s->fillRect.get(), copy->transform().GetChild(0)); // the clone's own fill
    EXPECT_EQ(copy->GetComponent<Image>()->color, bar.color);
    // transform() has a more general type, so the cast also checks that the clone got a
    // RectTransform.
    const auto* rt = dynamic_cast<const RectTransform*>(&copy->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->sizeDelta(), Vector2(200, 20));
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.persistentCalls.size(), 1u);
}

} // namespace
