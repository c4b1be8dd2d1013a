// The stencil placer and the painter's stencil and pattern operations, on the painting scene
// with the colouring panel's controls and the nails' preview surfaces built in code.

#include "PaintingScene.h"
#include "game/painting/Patern.h"
#include "game/painting/PatternStencilCreator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <set>
#include <utility>

namespace painting_test {
namespace {

constexpr Color32 kClear{0, 0, 0, 0};

// A stencil picture of 128 x 128, clear but for one opaque pixel at (x, y).
std::shared_ptr<Sprite> DotStencil(int x, int y) {
    auto tex = std::make_shared<Texture2D>(128, 128);
    // The clear pixels are white too, so alpha alone tells the dot from its surroundings.
    std::vector<Color32> px(128 * 128, Color32{255, 255, 255, 0});
    // Rows are 128 wide: the dot at (64, 64) is index 64 + 64 * 128 = 8256.
    px[static_cast<std::size_t>(x + y * 128)] = {255, 255, 255, 255};
    tex->SetPixels32(px);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Dot";
    sprite->texture = tex;
    sprite->rect = {0, 0, 128, 128};
    return sprite;
}

GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, &parent->transform());
}

// Every painted pixel of tex, as (column, row).
std::set<std::pair<int, int>> PaintedPixels(const Texture2D& tex) {
    std::set<std::pair<int, int>> painted;
    for (int y = 0; y < tex.height(); ++y) {
        for (int x = 0; x < tex.width(); ++x) {
            if (PixelOf(tex, x, y).a != 0) {
                painted.insert({x, y});
            }
        }
    }
    return painted;
}

// Adds the stencil placer, its panel of controls and one preview surface per nail to the painting
// scene. The pointers refer to objects that belong to the scene.
class StencilScene : public PaintingScene {
protected:
    PatternStencilCreator* stencil = nullptr;
    Slider* sliderV = nullptr;
    Slider* sliderH = nullptr;
    GameObject* scaleButton = nullptr;
    GameObject* flipButton = nullptr;
    Image* indicatorImage = nullptr;
    // Indexed from 0, while SetTempNokat counts nails from 1: nail 3 is previews[2].
    std::array<MeshRenderer*, 5> previews{};

    StencilScene() {
        // The controls must exist before the placer's first run further down, because a placer
        // without its panel ignores them.
        BuildPanel();
        for (std::size_t i = 0; i < nails.size(); ++i) {
            GameObject* surface = Child(nails[i], "MeshPattern");
            previews[i] = &surface->AddComponent<MeshRenderer>();
            // Each nail has its own material, so a texture or offset set for one preview cannot
            // show on another.
            previews[i]->SetSharedMaterial(std::make_shared<Material>("MeshPattern"));
            // Starts hidden, so a visible preview can only come from the placer.
            previews[i]->SetEnabled(false);
        }
        {
            // emptyTex is assigned within the batch's scope and before the frame below, so the
            // placer has its blank texture by its first run.
            ActivationBatch batch;
            stencil = &painter->gameObject().AddComponent<PatternStencilCreator>();
            stencil->emptyTex = FilledTexture(512, kClear);
        }
        SC::patternStencilCreator = stencil;
        Frame(); // the placer's first run
        // The placer shows its preview only in this mode, so tests that need another one switch it
        // themselves.
        GlobalVariables::nailMode = GlobalEnum::NailMode::Stencil;
        painter->scaleTex = 2;
        // The brush picture takes its size from the first image: here the 128 x 128 stencils
        // (in the game the default brush has the stencils' size).
        painter->teksturaCetkice.reset();
    }

    void BuildPanel() {
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* holder = Child(Child(canvas, "ColoringMenu"), "ScaleSlidersHolder");
        sliderV = &Child(holder, "SliderV")->AddComponent<Slider>();
        sliderH = &Child(holder, "SliderH")->AddComponent<Slider>();
        scaleButton = Child(holder, "ScaleChoose");
        Child(scaleButton, "Text")->AddComponent<Text>().text = "1x";
        flipButton = Child(holder, "FlipVertical");
        Child(flipButton, "Image");
        // The unflipped state: Image is shown and its inverted twin is hidden.
        Child(flipButton, "ImageInvert")->SetActive(false);
        GameObject* indicator = GameObject::Find("Canvas/ColoringMenu");
        // Two levels of this path are called Image. Each step creates the next object under the
        // one just made, so the component ends up on the innermost one.
        for (const char* name : {"PatternCategory", "HolderStand", "Image", "DekoElementHolder",
                                 "PatternIndicator", "Mask", "Image"}) {
            indicator = Child(indicator, name);
        }
        indicatorImage = &indicator->AddComponent<Image>();
    }

    // Chooses the stencil with reduction p and previews it on nail 1.
    void ChooseStencil(const std::shared_ptr<Sprite>& sprite, std::int32_t p) {
        // The reduction is set first so that it is already in force when the sprite is handed
        // over; the preview comes last, once the stencil is known.
        Farbanje::scaleTexPatterrn = p;
        painter->SetPatternSprite(sprite);
        stencil->SetTempNokat(1);
    }
};

TEST_F(StencilScene, TapStampsTheStencilWherePreviewedRepeatedAroundTheNail) {
    struct Case {
        std::int32_t p;
        int dotAt;             // the stencil's one opaque pixel, on its diagonal
        std::set<int> columns; // where its copies land
        int row;
    };
    // Offset (0, 0.8): the stamp point (64 / P, 64 / P) moves down by nearest(0.2 * 512) = 102.
    const Case cases[] = {{1, 64, {64, 320}, 166}, {2, 64, {32, 160, 288, 416}, 134}};
    for (const Case& c : cases) {
        SCOPED_TRACE("P = " + std::to_string(c.p));
        painter->Clear();
        // Set anew for each case, because the stamp of the case before has moved the slider on to
        // 0.35.
        sliderV->SetValue(0.2f);
        ChooseStencil(DotStencil(c.dotAt, c.dotAt), c.p);
        EXPECT_TRUE(previews[0]->enabled());
        EXPECT_NEAR(stencil->GetOffset().y, 0.8f, 1e-6f);
        const std::int32_t point = 64 / c.p;
        // The preview texture holds the stencil unshifted, at (64, 64) or (32, 32); the vertical
        // offset is applied through the preview's material.
        EXPECT_EQ(PaintedPixels(*stencil->tex).count({point, point}), 1u) << "preview stamp point";

        // The tap position does not enter the expected pixels: the stamp follows the preview, not
        // the finger.
        Tap(MyPoint{200, 200});

        std::set<std::pair<int, int>> expected;
        for (int column : c.columns) {
            expected.insert({column, c.row});
        }
        EXPECT_EQ(PaintedPixels(Paint()), expected);
        EXPECT_EQ(PaintAt({*c.columns.begin(), c.row}), painter->bojaAlfe);
        EXPECT_NEAR(sliderV->value(), 0.35f, 1e-6f) << "the slider steps on after a stamp";
        EXPECT_TRUE(painter->undoButtonsShown());
    }
}

TEST_F(StencilScene, VerticalSliderStepsUpBelowTheTurnAndDownFromIt) {
    // Each step is 0.15. 0.7 still goes up to 0.85, while 0.8 and 0.95 go down, so the turn lies
    // above 0.7 and no higher than 0.8.
    const std::pair<float, float> cases[] = {{0.7f, 0.85f}, {0.8f, 0.65f}, {0.95f, 0.8f}};
    stencil->SetTempNokat(2);
    for (const auto& [before, after] : cases) {
        sliderV->SetValue(before);
        stencil->ShiftVerticalPosition();
        EXPECT_NEAR(sliderV->value(), after, 1e-6f) << before;
        // The change event moves the preview (hand: the offset counts from the top).
        EXPECT_NEAR(stencil->GetOffset().y, 1.0f - after, 1e-6f) << before;
        EXPECT_NEAR(previews[1]->sharedMaterial()->GetTextureOffset("_MainTex").y, 1.0f - after,
                    1e-6f);
    }
}

TEST_F(StencilScene, PreviewShowsOnlyOnTheChosenNailInTheStencilMode) {
    stencil->SetTempNokat(3);
    EXPECT_FALSE(previews[0]->enabled());
    EXPECT_TRUE(previews[2]->enabled());
    EXPECT_EQ(previews[2]->sharedMaterial()->GetTexture("_MainTex"), stencil->tex);
    // Nail 0 means none: the preview that was showing is hidden and its material is let go.
    stencil->SetTempNokat(0);
    EXPECT_FALSE(previews[2]->enabled());
    EXPECT_EQ(stencil->tempNailMaterial, nullptr);
    // The same nail number now shows nothing, so the mode is consulted at the time of the call.
    GlobalVariables::nailMode = GlobalEnum::NailMode::Brush;
    stencil->SetTempNokat(3);
    EXPECT_FALSE(previews[2]->enabled());
}

TEST_F(StencilScene, ScaleButtonCyclesOneTwoFourOne) {
    // ChooseStencil is not called here, so the 128 pixel picture is put on the indicator image
    // instead.
    indicatorImage->sprite = *DotStencil(64, 64);
    const std::pair<const char*, std::int32_t> steps[] = {{"2x", 2}, {"4x", 4}, {"1x", 1}};
    Text* text = scaleButton->GetComponentInChildren<Text>();
    for (const auto& [shown, p] : steps) {
        painter->TestScaleFactor(scaleButton);
        EXPECT_EQ(text->text, shown);
        EXPECT_EQ(Farbanje::scaleTexPatterrn, p);
        // sizeBrush is half the reduced side: 128 / 2 / 2 = 32 at 2x, 16 at 4x and 64 at 1x.
        EXPECT_EQ(stencil->sizeBrush, (128 / p) / 2) << "the mask is rebuilt at the new scale";
    }
}

TEST_F(StencilScene, FlipTwiceRestoresTheImageChild) {
    GameObject* image =
        GameObject::Find("Canvas/ColoringMenu/ScaleSlidersHolder/FlipVertical/Image");
    // This child starts inactive, so it is looked up through its parent's transform rather than by
    // a path through the scene.
    GameObject* inverted = flipButton->transform().Find("ImageInvert") != nullptr
                               ? &flipButton->transform().Find("ImageInvert")->gameObject()
                               : nullptr;
    ASSERT_NE(image, nullptr);
    ASSERT_NE(inverted, nullptr);
    // The flip is a sign that toggles between 1 and -1, and the two child images swap visibility
    // along with it.
    painter->TestFlipVertical(flipButton);
    EXPECT_EQ(Farbanje::rotateTexY, -1);
    EXPECT_FALSE(image->activeSelf());
    EXPECT_TRUE(inverted->activeSelf());
    painter->TestFlipVertical(flipButton);
    EXPECT_EQ(Farbanje::rotateTexY, 1);
    EXPECT_TRUE(image->activeSelf());
    EXPECT_FALSE(inverted->activeSelf());
}

// A pattern sheet with one cell pixel (10, 5) of cell (1, 0) at alpha a; everything else clear.
std::shared_ptr<Texture2D> OnePixelSheet(std::uint8_t a) {
    auto sheet = FilledTexture(512, kClear);
    // Cells are 256 pixels wide, so column 10 of cell (1, 0) is column 266 of the sheet.
    SetTexel(*sheet, 256 + 10, 5, {255, 255, 255, a});
    return sheet;
}

TEST_F(StencilScene, PatternBlendsItsCellEnlargedTwiceOverTheNail) {
    struct Case {
        const char* name;
        std::uint8_t cellAlpha;
        Color32 before;
        Color32 after;
    };
    const Color pattern(1.0f, 0.0f, 0.5f, 1.0f);
    // Colour is the mean weighted by alpha, and alpha is the larger of the two. Over clear paint
    // only the pattern has weight, so its colour comes through whole, with 0.5 * 255 = 127.5 cut
    // to 127. A clear cell has no weight and leaves the paint alone.
    const Case cases[] = {
        {"opaque cell over clear paint", 255, kClear, {255, 0, 127, 255}},
        {"clear cell over opaque paint", 0, {10, 20, 30, 255}, {10, 20, 30, 255}},
        {"clear cell over clear paint", 0, kClear, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cell pixel (10, 5) is enlarged to columns 20 and 21 of rows 10 and 11, so just these
        // four pixels are prepared.
        for (int y = 10; y <= 11; ++y) {
            for (int x = 20; x <= 21; ++x) {
                SetTexel(Paint(), x, y, c.before);
            }
        }
        painter->SetPatern(*OnePixelSheet(c.cellAlpha), 1, 0, pattern);
        for (int y = 10; y <= 11; ++y) {
            for (int x = 20; x <= 21; ++x) {
                EXPECT_EQ(PaintAt({x, y}), c.after) << x << ", " << y;
            }
        }
        EXPECT_EQ(PaintAt({22, 10}).a, 0) << "the neighbouring sheet pixel is clear";
    }
    // The glitter mask has half the paint's size, so here the cell's own coordinates apply
    // directly.
    EXPECT_EQ(GlitterAt(10, 5).a, 255) << "the glitter finish adds glitter under the pattern";
    EXPECT_EQ(GlitterAt(11, 5).a, 0);
}

// The blend by its definition: three passes of the coverage-weighted mean, plain division.
Color32 ReferenceBlend(Color32 o, Color32 c, Color32& nova) {
    for (int pass = 0; pass < 3; ++pass) {
        const int d = o.a + c.a;
        if (d != 0) {
            nova.r = static_cast<std::uint8_t>((o.a * o.r + c.a * c.r) / d);
            nova.g = static_cast<std::uint8_t>((o.a * o.g + c.a * c.g) / d);
            nova.b = static_cast<std::uint8_t>((o.a * o.b + c.a * c.b) / d);
        }
        nova.a = std::max(o.a, c.a);
        o = nova;
    }
    return nova;
}

TEST_F(StencilScene, PatternMatchesThreeMeanPassesOnEveryPixel) {
    // Every coverage pair occurs, with colours, repeats and clear runs mixed in.
    auto sheet = FilledTexture(512, kClear);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            // 37 is odd, so x * 37 runs through all 256 alphas once in every row, and adding y
            // shifts their order from row to row.
            SetTexel(*sheet, x, y, {255, 255, 255, static_cast<std::uint8_t>((x * 37 + y) % 256)});
        }
    }
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            // Two paint rows share one cell row, so cell rows alternate between a uniform opaque
            // background and a varied one.
            const bool plain = y % 4 < 2; // row pairs of one colour
            const auto v = static_cast<std::uint8_t>(plain ? 200 : (x * 13 + y * 7) % 256);
            SetTexel(Paint(), x, y,
                     {v, static_cast<std::uint8_t>(255 - v), 90,
                      static_cast<std::uint8_t>(plain ? 255 : (x + y * 3) % 256)});
        }
    }
    // The blend works in place, so the earlier pixels have to be copied before the call.
    const auto before = PixelsOf(Paint());
    painter->SetPatern(*sheet, 0, 0, Color(0.2f, 0.6f, 1.0f, 1.0f));
    const Color32 base = Color(0.2f, 0.6f, 1.0f, 0.0f);
    Color32 nova{0, 0, 0, 0};
    // Mismatches are counted so that a broken blend gives one failure instead of up to 262144.
    int wrong = 0;
    // The order matters: rows from 0, each from left to right, because nova carries colour from
    // one pixel to the next.
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            Color32 c = base;
            // The alpha takes the trip through the float Color and back, so any rounding on that
            // way is part of the expected value.
            c.a = static_cast<Color32>(Color(PixelOf(*sheet, x / 2, y / 2))).a;
            const Color32 want =
                ReferenceBlend(before[static_cast<std::size_t>(x + y * 512)], c, nova);
            wrong += PaintAt({x, y}) == want ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(StencilScene, PatternOutsideTheSheetChangesNothing) {
    LogCapture log;
    const auto before = PixelsOf(Paint());
    // Cell 2 would start at column 512, just past a sheet of that width. In the next call even
    // cell (0, 0) is refused, because the sheet is only 256 wide. Each refusal logs one error.
    painter->SetPatern(*OnePixelSheet(255), 2, 0, Color(1, 1, 1, 1));
    painter->SetPatern(*FilledTexture(256, {255, 255, 255, 255}), 0, 0, Color(1, 1, 1, 1));
    EXPECT_EQ(PixelsOf(Paint()), before);
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
}

TEST(StencilPlacer, WithoutThePanelLogsOnceAndIgnoresTheControls) {
    LogCapture log;
    Runtime runtime;
    runtime.CreateScene("Bare", 1);
    // The painting state is shared between tests, so it is reset both before this scene is built
    // and at the end.
    GameState::Reset();
    GameObject* holder = GameObject::Create("ScriptsHolder");
    Farbanje& painter = holder->AddComponent<Farbanje>();
    PatternStencilCreator& stencil = holder->AddComponent<PatternStencilCreator>();
    // The two components share a holder, and the painter has found the placer there without being
    // told.
    EXPECT_EQ(painter.stencil.get(), &stencil);
    int panelLines = 0;
    // Several controls are absent, yet they must be reported together in a single line.
    for (const std::string& line : log.Messages(LogType::Log)) {
        panelLines += line.find("lacks") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(panelLines, 1);
    stencil.ShiftVerticalPosition();
    stencil.SetVerticalPosition(0.5f);
    // The offset keeps its starting value: neither the step nor the explicit 0.5 had an effect.
    EXPECT_EQ(stencil.GetOffset(), Vector2(0.0f, 0.8f));
    GameState::Reset();
}

TEST(PaternItem, ShowsItsCellCountedFromTheBottomOrNothing) {
    struct Case {
        int x, y;
        int index; // -1: no picture
    };
    // A 4 x 4 thumbnail sheet listed row by row from the top.
    const Case cases[] = {{0, 0, 12}, {3, 3, 3}, {1, 2, 5}, {4, 0, -1}, {0, -1, -1}};
    LogCapture log;
    Runtime runtime;
    runtime.CreateScene("Bare", 1);
    GameObject* item = GameObject::Create("Item");
    Image& image =
        GameObject::Create("Image", &Child(item, "Mask")->transform())->AddComponent<Image>();
    Patern& patern = item->AddComponent<Patern>();
    for (int i = 0; i < 16; ++i) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "Thumb_" + std::to_string(i);
        patern.listOfPatterns.push_back(sprite);
    }
    for (const Case& c : cases) {
        PaternItem data;
        data.texOffsetX = c.x;
        data.texOffsetY = c.y;
        data.mainColor = Color(0.0f, 1.0f, 0.0f, 1.0f);
        // A leftover picture is put in place first, so an empty image afterwards shows that it was
        // actively removed.
        image.sprite = Sprite{"stale", nullptr, {}};
        patern.SetPatern(data);
        if (c.index < 0) {
            EXPECT_FALSE(image.sprite.has_value()) << c.x << ", " << c.y;
        } else {
            ASSERT_TRUE(image.sprite.has_value());
            EXPECT_EQ(image.sprite->name, "Thumb_" + std::to_string(c.index));
        }
        // The colour is applied even when there is no picture to show.
        EXPECT_EQ(image.color, data.mainColor);
    }
    // One error for each of the two cells outside the sheet, and none for the others.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 2u);
}

} // namespace
} // namespace painting_test
