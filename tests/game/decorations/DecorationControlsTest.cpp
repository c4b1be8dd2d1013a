#include "platform/ui/UiTestSupport.h"

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/decorations/ClickedOnGuiElement.h"
#include "game/decorations/CopyDugme.h"
#include "game/decorations/JoyStick.h"
#include "game/decorations/StickerScaleRotate.h"
#include "game/menus/CommandBarPlacement.h"
#include "platform/log/Debug.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <vector>

namespace {

class DecorationControlsTest : public UiTest {
protected:
    DecorationControlsTest() { GameState::Reset(); }
    ~DecorationControlsTest() override { GameState::Reset(); }

    Canvas& canvas = MakeCanvas();
    EventSystem& events = MakeEventSystem();
};

TEST(JoyStickMath, KnobStaysWithinAThirdOfTheAreaAndDirectionIsUnitLength) {
    const struct {
        Vector2 pointer;
        Vector2 knob;
    } cases[] = {
        {{0, 0}, {0, 0}},       {{30, 40}, {30, 40}}, // inside: |p| = 50 < 100
        {{0, 100}, {0, 100}},                         // on the rim
        {{300, 400}, {60, 80}}, // outside: pulled back onto the rim, same direction
        {{-600, 0}, {-100, 0}},
    };
    for (const auto& c : cases) {
        const Vector2 knob = JoyStick::KnobPosition(c.pointer, 300.0f);
        EXPECT_NEAR(knob.x, c.knob.x, 1e-4f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(knob.y, c.knob.y, 1e-4f) << c.pointer.x << "," << c.pointer.y;
        const Vector2 direction = JoyStick::Direction(knob);
        EXPECT_NEAR(direction.magnitude(), knob == Vector2::zero() ? 0.0f : 1.0f, 1e-5f);
    }
}

// A drag through the event system moves the knob, tells the listeners and, once let go, glides
// the knob back, stopping close to the middle rather than on it.
TEST_F(DecorationControlsTest, JoystickDragsAndGlidesBackWithoutSnapping) {
    Image& area = MakeImage("JoyPad", canvas, {900, 100, 300, 300});
    RectTransform& knob = MakeRect("Knob", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
    auto& stick = area.gameObject().AddComponent<JoyStick>();
    stick.dragArea = area.rectTransform();
    stick.dragStick = &knob;
    std::vector<Vector2> directions;
    int starts = 0, ends = 0;
    JoyStick::onJoystickStartDrag.AddListener([&] { ++starts; });
    JoyStick::onJoystickDrag.AddListener([&](Vector2 d) { directions.push_back(d); });
    JoyStick::onJoystickEndDrag.AddListener([&] { ++ends; });

    LogCapture log;
    const Vector2 middle(1050, 250);
    Press(middle);
    for (int i = 1; i <= 4; ++i) {
        Frame(middle + Vector2(60.0f * static_cast<float>(i), 0));
    }
    EXPECT_TRUE(log.Contains(LogType::Log, "OnBeginDrag : (60.0, 0.0)"));
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(knob.anchoredPosition().x, 100.0f, 1e-3f) << "a third of 300";
    ASSERT_FALSE(directions.empty());
    EXPECT_NEAR(directions.back().x, 1.0f, 1e-5f);
    EXPECT_NEAR(directions.back().y, 0.0f, 1e-5f);

    Release(middle + Vector2(240, 0));
    EXPECT_EQ(ends, 1);
    float last = knob.anchoredPosition().x;
    for (int frame = 0; frame < 300; ++frame) {
        Frame(middle);
        EXPECT_LE(knob.anchoredPosition().x, last);
        last = knob.anchoredPosition().x;
    }
    EXPECT_LE(knob.anchoredPosition().sqrMagnitude(), 0.001f);
    EXPECT_GT(knob.anchoredPosition().x, 0.0f) << "stops short of the middle";
}

// The flag is raised by a press or a drag that began on the marked control and lowered when
// that touch ends; a release that comes during a drag keeps it until the drag ends.
TEST_F(DecorationControlsTest, MarkerRaisesTheFlagForTheWholeTouch) {
    Image& button = MakeImage("Button", canvas, {100, 100, 200, 80});
    button.gameObject().AddComponent<ClickedOnGuiElement>();
    Image& slider = MakeImage("Slider", canvas, {100, 400, 400, 60});
    slider.gameObject().AddComponent<Slider>();
    slider.gameObject().AddComponent<ClickedOnGuiElement>();
    // A list that drags the buttons inside it, which carry the marker themselves.
    Image& list = MakeImage("List", canvas, {600, 100, 400, 200});
    list.gameObject().AddComponent<JoyStick>(); // any drag handler
    Image& card = MakeImage("Card", list, {10, 10, 100, 100});
    card.gameObject().AddComponent<ClickedOnGuiElement>();

    const struct {
        const char* touch;
        Vector2 from, to;
    } cases[] = {
        {"tap on the button", {150, 140}, {150, 140}},
        {"press on the button, slide off", {150, 140}, {700, 600}},
        {"drag along the slider", {150, 430}, {450, 430}},
        {"drag of the list from a card", {650, 150}, {900, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.touch);
        Press(c.from);
        EXPECT_TRUE(GlobalVariables::clickedOnGUI) << "raised on the press frame";
        for (int i = 1; i <= 5; ++i) {
            Frame(c.from + (c.to - c.from) * (static_cast<float>(i) / 5.0f));
            EXPECT_TRUE(GlobalVariables::clickedOnGUI) << "held, step " << i;
        }
        Release(c.to);
        Frame(c.to);
        EXPECT_FALSE(GlobalVariables::clickedOnGUI) << "lowered once the touch ended";
    }
    Press({700, 600}); // the 3D view
    EXPECT_FALSE(GlobalVariables::clickedOnGUI);
    Release({700, 600});
}

TEST_F(DecorationControlsTest, MarkerThatGoesAwayDuringItsPressLowersTheFlag) {
    Image& button = MakeImage("Button", canvas, {100, 100, 200, 80});
    button.gameObject().AddComponent<ClickedOnGuiElement>();
    Press({150, 140});
    ASSERT_TRUE(GlobalVariables::clickedOnGUI);
    button.gameObject().SetActive(false);
    EXPECT_FALSE(GlobalVariables::clickedOnGUI);
}

class SliderScene : public DecorationControlsTest {
protected:
    StickerScaleRotate& Make(bool hand) {
        GlobalVariables::isModelNail = hand;
        auto& sliders = GameObject::Create("Sliders")->AddComponent<StickerScaleRotate>();
        sliders.sliderScale =
            &MakeImage("Scale", canvas, {0, 0, 300, 40}).gameObject().AddComponent<Slider>();
        sliders.sliderRoatate =
            &MakeImage("Roll", canvas, {0, 50, 300, 40}).gameObject().AddComponent<Slider>();
        runtime.Step();
        return sliders;
    }
};

TEST_F(SliderScene, ScaleRangeFollowsTheModel) {
    const struct {
        bool hand;
        float min, max;
    } cases[] = {{true, 0.12f, 0.38f}, {false, 0.016f, 0.05f}};
    for (const auto& c : cases) {
        StickerScaleRotate& sliders = Make(c.hand);
        EXPECT_FLOAT_EQ(sliders.sliderScale->minValue(), c.min) << c.hand;
        EXPECT_FLOAT_EQ(sliders.sliderScale->maxValue(), c.max) << c.hand;
        EXPECT_FLOAT_EQ(sliders.sliderRoatate->maxValue(), 360.0f);
        // The mode switches set the same range back after it was changed.
        sliders.SetStartSliderValue(0.0f, 1.0f);
        sliders.SetCirkonSlide();
        EXPECT_FLOAT_EQ(sliders.sliderScale->maxValue(), c.max) << c.hand;
        sliders.SetStartSliderValue(0.0f, 1.0f);
        sliders.SetStikerSlide();
        EXPECT_FLOAT_EQ(sliders.sliderScale->minValue(), c.min) << c.hand;
        GameObject::Destroy(&sliders.gameObject());
        runtime.Step();
    }
}

// A selected instance shows its scale and roll; the sliders pass every change on, also the
// ones code makes, clamped to their ranges.
TEST_F(SliderScene, SelectionShowsTheInstanceAndChangesArePassedOn) {
    StickerScaleRotate& sliders = Make(true);
    std::vector<float> scales, rolls;
    StickerScaleRotate::onSliderScaleChange.AddListener([&](float v) { scales.push_back(v); });
    StickerScaleRotate::onSliderRotateChange.AddListener([&](float v) { rolls.push_back(v); });
    GameObject* instance = GameObject::Create("Stiker");
    instance->transform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    instance->transform().SetLocalEulerAngles(Vector3(0, 0, 400.0f));
    sliders.Stikerovanje_OnStickerChanged(instance->transform());
    EXPECT_FLOAT_EQ(sliders.sliderScale->value(), 0.38f) << "clamped to the hand's range";
    EXPECT_NEAR(sliders.sliderRoatate->value(), 40.0f, 1e-3f);
    ASSERT_EQ(scales.size(), 1u);
    EXPECT_FLOAT_EQ(scales[0], 0.38f);
    ASSERT_EQ(rolls.size(), 1u);
    EXPECT_NEAR(rolls[0], 40.0f, 1e-3f);

    // Gone with its scene: the class-wide lists no longer reach it.
    GameObject::Destroy(&sliders.gameObject());
    runtime.Step();
    EXPECT_EQ(StickerScaleRotate::onSliderScaleChange.listenerCount(), 1) << "only the test's";
}

TEST(CommandBarPlacementTest, BarMovesJustEnoughToLieInsideTheScreen) {
    const Vector2 screen(1280, 720);
    const struct {
        Rect bar;
        Vector2 shift;
    } cases[] = {
        {{500, 300, 200, 60}, {0, 0}},     // inside
        {{1200, 300, 200, 60}, {-128, 0}}, // past the right edge
        {{-50, -30, 200, 60}, {58, 38}},   // past the bottom-left corner
        {{600, 700, 200, 60}, {0, -48}},   // past the top
        {{-100, 300, 1400, 60}, {108, 0}}, // wider than the screen: left edge at the margin
    };
    for (const auto& c : cases) {
        const Vector2 shift = ShiftInsideScreen(c.bar, screen, 8.0f);
        EXPECT_FLOAT_EQ(shift.x, c.shift.x) << c.bar.x << "," << c.bar.y;
        EXPECT_FLOAT_EQ(shift.y, c.shift.y) << c.bar.x << "," << c.bar.y;
    }
}

TEST(CopyDugmeTest, LineStopsShortOfBothButtons) {
    const Vector3 from(0, 0, 0), to(10, 0, 0);
    EXPECT_NEAR(CopyDugme::LineStart(from, to).x, 0.9f, 1e-5f);
    EXPECT_NEAR(CopyDugme::LineEnd(from, to).x, 10.0f - 10.0f * 0.9f / 9.9f, 1e-5f);
    // Buttons closer than the gaps: the line collapses onto its ends, never past them.
    const Vector3 near(0.5f, 0, 0);
    EXPECT_NEAR(CopyDugme::LineStart(from, near).x, 0.5f, 1e-6f);
    EXPECT_NEAR(CopyDugme::LineEnd(from, near).x, 0.0f, 1e-6f);
}

} // namespace
