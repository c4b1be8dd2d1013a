/*
 * Tests the design scene's colouring, ombre and tattoo panels by running the whole game headless.
 * Design starts the app in a chosen model and mode and steps it, Under finds objects below the
 * canvas, and small Check predicates describe what each object must have. The first test walks a
 * table of paths and checks, the second follows the panels' fades and slides through their
 * animators, and the last reads pixels back, so it alone needs real OpenGL.
 */
#include "GameApp.h"
#include "ScenarioTestSupport.h"
#include "support/TempDir.h"

#include "game/core/GameState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The design scene headless, in an editing mode, with the null device or real GL.
class Design {
public:
    // Starts the app with its data and output inside a temporary directory, so runs do not share
    // saved files. A failed start is recorded here, but a constructor cannot stop the test, so
    // each test asserts started() before it touches the scene.
    Design(const std::string& model, const std::string& mode, bool gl) {
        GameOptions o;
        o.headless = true;
        o.nullDevice = !gl;
        o.samples = 1;
        o.dataDir = (dir_ / "data").string();
        o.outputDir = dir_.Path().string();
        o.scene = "FARBANJE scena";
        o.model = model;
        o.mode = mode;
        app_ = std::make_unique<GameApp>(o);
        std::string error;
        started_ = app_->Start(&error);
        EXPECT_TRUE(started_) << error;
        // Lets the scene run its first frames before a test looks at it; this does nothing if the
        // start failed.
        Frames(3);
    }
    // The app goes first, while the game state it uses is still intact; the reset then keeps this
    // scene's mode and model from reaching the next one.
    ~Design() {
        app_.reset();
        GameState::Reset();
    }
    Design(const Design&) = delete;
    Design& operator=(const Design&) = delete;

    bool started() const { return started_; }
    // Only the last two frames are drawn, as a scenario's wait does: the screen is read after
    // the frames, never between them, and a drawn frame shows what the one before laid out.
    void Frames(int n) {
        for (int i = 0; i < n && started_; ++i) {
            // With n = 30, steps 0 to 27 are undrawn and 28 and 29 are drawn. With n of 2 or less,
            // every step is drawn.
            if (i + 2 < n) {
                app_->StepUndrawn(1.0f / 60.0f);
            } else {
                app_->Step(1.0f / 60.0f);
            }
        }
    }

private:
    // Declared before app_ because the constructor builds the app's paths from it, and because
    // members are destroyed in reverse order, so the directory outlasts the app.
    TempDir dir_;
    std::unique_ptr<GameApp> app_;
    bool started_ = false;
};

// Looks up a path relative to the canvas and returns null when the canvas or the path is missing,
// so callers can test for presence. Going through the canvas's transform also lets the table name
// objects that are inactive.
GameObject* Under(const std::string& path) {
    GameObject* canvas = GameObject::Find("Canvas");
    const Transform* t = canvas != nullptr ? canvas->transform().Find(path) : nullptr;
    return t != nullptr ? &t->gameObject() : nullptr;
}

using Check = std::function<bool(GameObject&)>;

template <class T>
Check Has() {
    return [](GameObject& go) { return go.GetComponent<T>() != nullptr; };
}

// Passes when the object's animator has a controller that declares the parameter as a Bool; a
// trigger or number of the same name does not count. The name is kept as a bare pointer, so pass a
// string literal.
Check AnimatorWith(const char* parameter) {
    return [parameter](GameObject& go) {
        const Animator* a = go.GetComponent<Animator>();
        if (a == nullptr || a->runtimeAnimatorController == nullptr) {
            return false;
        }
        const auto& ps = a->runtimeAnimatorController->parameters;
        return std::any_of(ps.begin(), ps.end(), [parameter](const AnimatorParameter& p) {
            return p.name == parameter && p.type == AnimatorParameterType::Bool;
        });
    };
}

// Requires both halves of something drawable: a mesh filter with a mesh set, and a renderer with a
// material.
Check MeshWithMaterial() {
    return [](GameObject& go) {
        const MeshFilter* f = go.GetComponent<MeshFilter>();
        const Renderer* r = go.GetComponent<Renderer>();
        return f != nullptr && f->sharedMesh != nullptr && r != nullptr &&
               r->sharedMaterial() != nullptr;
    };
}

// Tests the object's own switch, not whether a parent happens to be inactive.
Check Inactive() {
    return [](GameObject& go) { return !go.activeSelf(); };
}

// Compares the whole text exactly, and keeps only the pointer, so it too needs a literal.
Check TextSays(const char* s) {
    return [s](GameObject& go) {
        const Text* t = go.GetComponent<Text>();
        return t != nullptr && t->text == s;
    };
}

// One object the scene must contain and what must hold for it. An empty check list asks only that
// the path exists.
struct PathRow {
    std::string path;
    std::vector<Check> checks;
};

// The bottle's rows below one panel. The colouring and ombre panels each hold a bottle of the same
// structure, so the paths are built from the panel's name.
std::vector<PathRow> ColoringRows(const std::string& panel) {
    const std::string b = panel + "/Lak/HolderLak";
    return {
        {b, {AnimatorWith("IsOpen")}},
        {b + "/Fenwick/FenwickLak",
         {MeshWithMaterial(),
          [](GameObject& go) {
              return go.GetComponent<Renderer>()->sharedMaterial()->HasProperty("_BaseColor");
          }}},
        {b + "/Fenwick/FenwickStaklo", {MeshWithMaterial()}},
        {b + "/Fenwick/poklopac", {MeshWithMaterial()}},
    };
}

// The full table, with paths relative to the canvas. Renaming or moving an object in the scene
// means changing its row here as well.
std::vector<PathRow> ContractRows() {
    std::vector<PathRow> rows = {
        {"ColoringMenu", {AnimatorWith("IsOpen"), Has<CanvasGroup>()}},
        {"ColoringMenu/ScaleSlidersHolder", {AnimatorWith("IsOpen")}},
        {"ColoringMenu/ScaleSlidersHolder/SliderV", {Has<Slider>()}},
        {"ColoringMenu/ScaleSlidersHolder/SliderH", {Has<Slider>()}},
        {"ColoringMenu/ScaleSlidersHolder/ScaleChoose", {Has<Button>()}},
        {"ColoringMenu/ScaleSlidersHolder/ScaleChoose/Text", {TextSays("1x")}},
        {"ColoringMenu/ScaleSlidersHolder/FlipVertical", {Has<Button>()}},
        {"ColoringMenu/ScaleSlidersHolder/FlipVertical/Image", {}},
        {"ColoringMenu/ScaleSlidersHolder/FlipVertical/ImageInvert", {Inactive()}},
        {"ColoringMenu/PatternCategory/HolderStand/Image/DekoElementHolder/PatternIndicator", {}},
        {"ColoringMenu/PatternCategory/HolderStand/Image/DekoElementHolder/PatternIndicator/Mask/"
         "Image",
         {Has<Image>()}},
        {"ColoringMenu/Brush_3/Holder/Large", {Has<Button>()}},
        {"ColoringMenu/Brush_3/Holder/Medium", {Has<Button>()}},
        {"ColoringMenu/Brush_3/Holder/Small", {Has<Button>()}},
        {"OmbreMenu", {AnimatorWith("IsOpen")}},
        {"TattooMenu", {AnimatorWith("IsOpen")}},
        {"TattooMenu/Levo", {Has<Button>()}},
        {"TattooMenu/Desno", {Has<Button>()}},
        {"TattooMenu/Obostrano", {Has<Button>()}},
    };
    // Brush names count from 1, so this covers Brush_1 to Brush_5, each with its colour image.
    for (int i = 1; i <= 5; ++i) {
        const std::string brush = "ColoringMenu/Brush_" + std::to_string(i);
        rows.push_back({brush, {Has<Button>(), AnimatorWith("Clicked")}});
        rows.push_back({brush + "/Color", {Has<Image>()}});
    }
    for (const char* panel : {"ColoringMenu", "OmbreMenu"}) {
        for (PathRow& r : ColoringRows(panel)) {
            // The rows belong to a temporary that lives until the inner loop ends, so they can be
            // moved out of it.
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

// Every control the painting, polish, stencil and tattoo code looks up is there with its
// component, for either model, and the scene loads without an error.
TEST(ColoringPanelTest, EveryControlIsThereWithItsComponent) {
    for (const char* model : {"hand", "foot"}) {
        SCOPED_TRACE(model);
        // Created before the scene so that it also captures what is logged while loading.
        LogCapture log;
        Design scene(model, "Brush", false);
        ASSERT_TRUE(scene.started());
        const std::vector<std::string> errors = log.Messages(LogType::Error);
        // The message is evaluated only when the expectation fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        for (const PathRow& row : ContractRows()) {
            SCOPED_TRACE(row.path);
            GameObject* go = Under(row.path);
            // A missing object ends the whole test, since its checks would dereference null,
            // whereas a failed check lets the remaining rows run.
            ASSERT_NE(go, nullptr);
            for (const Check& check : row.checks) {
                EXPECT_TRUE(check(*go));
            }
        }
        const bool hand = std::string(model) == "hand";
        // The back view depends on the model: the hand has BackNail and no BackFoot, and the foot
        // the reverse.
        EXPECT_EQ(Under("OmbreMenu/BackNail") != nullptr, hand);
        EXPECT_EQ(Under("OmbreMenu/BackFoot") != nullptr, !hand);
        // The painter's brush fields point at the buttons of the same names.
        int brushes = 0;
        for (int i = 1; i <= 5; ++i) {
            brushes += Under("ColoringMenu/Brush_" + std::to_string(i)) != nullptr;
        }
        EXPECT_EQ(brushes, 5);
    }
}

// The mode the scene starts in opens its panels, the others stay closed, and "IsOpen" slides
// a panel up 40 units with its fade and slides the bottle up onto its stand.
TEST(ColoringPanelTest, PanelsOpenForTheirModeAndSlide) {
    // The expected state of each panel for one starting mode. The stencil column stands for the
    // scale sliders, which lie inside the colouring panel, so the Stencil mode expects both to be
    // open.
    struct Case {
        const char* mode;
        bool coloring, stencil, ombre, tattoo;
    };
    const Case cases[] = {{"Brush", true, false, false, false},
                          {"Stencil", true, true, false, false},
                          {"Ombre", false, false, true, false},
                          {"Tattoo", false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Design scene("hand", c.mode, false);
        ASSERT_TRUE(scene.started());
        // Half a second of game time at 60 steps a second, enough for the fades to reach their end
        // values that are compared below.
        scene.Frames(30);
        auto alpha = [](const char* path) {
            return Under(path)->GetComponent<CanvasGroup>()->alpha;
        };
        EXPECT_FLOAT_EQ(alpha("ColoringMenu"), c.coloring ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(alpha("ColoringMenu/ScaleSlidersHolder"), c.stencil ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(alpha("OmbreMenu"), c.ombre ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(alpha("TattooMenu"), c.tattoo ? 1.0f : 0.0f);
        // Alpha alone would let an invisible panel still take input, so the group's interactable
        // flag has to follow the mode too.
        EXPECT_EQ(Under("ColoringMenu")->GetComponent<CanvasGroup>()->interactable, c.coloring);
    }

    // A fresh scene, started with the colouring panel open, gives the reference positions for the
    // slide.
    Design scene("hand", "Brush", false);
    ASSERT_TRUE(scene.started());
    scene.Frames(30);
    auto* panel = static_cast<RectTransform*>(&Under("ColoringMenu")->transform());
    Transform& bottle = Under("ColoringMenu/Lak/HolderLak")->transform();
    // Both heights are noted while open, so the later checks measure movement and do not depend on
    // where the scene file puts the panel.
    const float openY = panel->anchoredPosition().y;
    const float bottleOpenY = bottle.localPosition().y;
    Under("ColoringMenu")->GetComponent<Animator>()->SetBool("IsOpen", false);
    // The panel and the bottle have separate animators with a parameter of the same name, so each
    // one has to be told to close.
    Under("ColoringMenu/Lak/HolderLak")->GetComponent<Animator>()->SetBool("IsOpen", false);
    scene.Frames(30);
    EXPECT_NEAR(panel->anchoredPosition().y, openY - 40.0f, 0.01f);
    EXPECT_FLOAT_EQ(Under("ColoringMenu")->GetComponent<CanvasGroup>()->alpha, 0.0f);
    // A closed panel must also let pointer hits through to whatever lies behind it.
    EXPECT_FALSE(Under("ColoringMenu")->GetComponent<CanvasGroup>()->blocksRaycasts);
    // The bottle must drop by more than 200 units, and once reopened return to its starting
    // height, which shows that the slide leaves no offset behind.
    EXPECT_LT(bottle.localPosition().y, bottleOpenY - 200.0f);
    Under("ColoringMenu/Lak/HolderLak")->GetComponent<Animator>()->SetBool("IsOpen", true);
    scene.Frames(30);
    EXPECT_NEAR(bottle.localPosition().y, bottleOpenY, 0.01f);
}

// Pixels of the bottle's view on the screen that are clearly neither the white panel nor the
// pale stand: the polish's red and the cap's black.
int BottlePixels() {
    const RawImage* view = Under("ColoringMenu/Lak/BottleView")->GetComponent<RawImage>();
    const auto corners = view->rectTransform()->GetWorldCorners();
    // Steps one pixel inwards on each side to keep the view's edge out of the count. Corners at x
    // 100 and 300 give x0 = 101 and w = 300 - 101 - 1 = 198, so columns 101 to 298 are read.
    const int x0 = int(corners[0].x) + 1, y0 = int(corners[0].y) + 1;
    const int w = int(corners[2].x) - x0 - 1, h = int(corners[2].y) - y0 - 1;
    Texture2D shot(w, h);
    // With no render target given, the read is from the screen, so the count covers the bottle as
    // finally composed into the panel and not just its camera's picture.
    EXPECT_TRUE(SceneRenderer::Current()->ReadPixels(nullptr, PixelRect{x0, y0, w, h}, shot, 0, 0));
    int count = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color p = shot.GetPixel(x, y);
            const float lo = std::min({p.r, p.g, p.b}), hi = std::max({p.r, p.g, p.b});
            // Counts a pixel that is dark or strongly coloured. Red at (0.9, 0.1, 0.1) has a
            // spread of 0.8 and counts, black has a maximum of 0 and counts, while white has a
            // maximum of 1 and no spread and does not.
            count += hi < 0.47f || hi - lo > 0.35f;
        }
    }
    return count;
}

// The camera of the bottle's view draws the bottle into the panel, over the scene, and not
// once it has slid away.
TEST(ColoringPanelTest, BottleIsDrawnIntoItsPanel) {
    // The null device draws nothing to read back, so a machine without headless OpenGL skips this
    // test instead of failing it.
    if (std::string reason; !HeadlessGlAvailable(&reason)) {
        GTEST_SKIP() << "no headless OpenGL: " << reason;
    }
    LogCapture quiet;
    Design scene("hand", "Brush", true);
    ASSERT_TRUE(scene.started());
    scene.Frames(30);
    const RawImage* view = Under("ColoringMenu/Lak/BottleView")->GetComponent<RawImage>();
    // Checked with an assertion because a view without a target would make the pixel counts
    // meaningless.
    ASSERT_NE(view->target(), nullptr);
    EXPECT_TRUE(view->camera->isActiveAndEnabled());
    // The camera must render into the very texture the view shows.
    EXPECT_EQ(view->camera->targetTexture, view->target());
    const int open = BottlePixels();
    // A floor for the open count, which also keeps the limit derived from it below well above
    // zero.
    EXPECT_GT(open, 500);
    Under("ColoringMenu/Lak/HolderLak")->GetComponent<Animator>()->SetBool("IsOpen", false);
    scene.Frames(30);
    // The limit is relative, so it holds whatever size the bottle has on screen. It is an integer
    // division: 600 open pixels give 30, so at most 29 may remain.
    EXPECT_LT(BottlePixels(), open / 20);
}

} // namespace
