/*
 * Renders small scenes through the real graphics device and checks single pixels of the result. A
 * test builds cameras and objects, calls runtime.Step() to draw a frame, then reads the screen or
 * a render texture back into a Texture2D and probes it at chosen points. The fixture installs the
 * scene renderer into the runtime before the test body, which is what makes a step draw. Probe
 * points are worked out from object positions and sizes, so moving an object or changing a
 * target's size means working them out again.
 */
#include "SceneRenderSupport.h"

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class SceneRenderGlTest : public GlTest, public SceneFixture {
protected:
    // The base set-up may skip or fail, for which the early return leaves renderer_ null instead
    // of building it on a device that may not be there. GoogleTest then doesn't run the test body.
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        renderer_ = std::make_unique<SceneRenderer>(device());
        renderer_->Install(runtime);
    }
    void TearDown() override {
        // The renderer was built on the device, so it goes before the base class tears down.
        // Resetting it is harmless if set-up stopped early.
        renderer_.reset();
        GlTest::TearDown();
    }

    // A null source means the screen. The read is checked with EXPECT because ASSERT can't be used
    // in a function that returns a value, so a failed read still returns a picture, and the later
    // pixel checks run on it.
    Texture2D Capture(const RenderTexture* source) {
        const int w = source ? source->width() : Screen::width();
        const int h = source ? source->height() : Screen::height();
        Texture2D picture(w, h);
        EXPECT_TRUE(renderer_->ReadPixels(source, {0, 0, w, h}, picture, 0, 0));
        return picture;
    }

    std::unique_ptr<SceneRenderer> renderer_;
};

// Two opposite corners have their own colours and the other two are black, so a picture flipped
// along either axis would fail the probes. Point filtering keeps each quarter one flat colour
// instead of blending towards its neighbours.
std::shared_ptr<Texture2D> Quadrants() {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->filterMode = FilterMode::Point;
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->SetPixel(0, 0, Color32(255, 128, 0, 255));
    texture->SetPixel(1, 0, Color32(0, 0, 0, 255));
    texture->SetPixel(0, 1, Color32(0, 0, 0, 255));
    texture->SetPixel(1, 1, Color32(40, 90, 250, 255));
    texture->Apply();
    return texture;
}

// Pixel x of world x (the 64 x 48 target shows x from -4/3 to 4/3, y from -1 to 1).
int Px(float x) {
    // Both axes have 24 pixels per unit: 64 / (8/3) and 48 / 2. For x = -0.8 this is 0.533 * 24 =
    // 12.8, cut to pixel 12. It doesn't hold for targets of another size.
    return static_cast<int>((x + 4.0f / 3.0f) * 24.0f);
}
int Py(float y) {
    return static_cast<int>((y + 1.0f) * 24.0f);
}

} // namespace

TEST_F(SceneRenderGlTest, KnownSceneMatchesExpectedColours) {
    auto target = std::make_shared<RenderTexture>(64, 48, 24);
    // The mask leaves out layer 9 and the inset camera below draws nothing but layer 9, so the two
    // passes into one target can be told apart.
    Camera& world = MakeCamera("World", 0, ~(1 << 9));
    world.targetTexture = target;
    Camera& inset = MakeCamera("Inset", 1, 1 << 9);
    inset.targetTexture = target;
    // On the 64 x 48 target this is the corner from x = 48 and y = 36 up. Its centre, (56, 42),
    // shows the inset's quad, while (50, 38) near its edge shows the grey background.
    inset.rect = {0.75f, 0.75f, 0.25f, 0.25f};
    inset.backgroundColor = Color32(128, 128, 128, 255);

    MakeQuadObject("Red", {-0.8f, 0, 0}, 0.5f, Colored("UnlitColor", Color32(220, 30, 40, 255)));
    auto textured = std::make_shared<Material>("UnlitTexture");
    textured->SetMainTexture(Quadrants());
    MakeQuadObject("Textured", {0, 0, 0}, 0.8f, textured);
    MakeQuadObject("Green", {0.8f, 0, 0}, 0.5f, Colored("UnlitColor", Color32(0, 255, 0, 255)));
    // The veil spans x from 0.7 to 1.2 and the green quad from 0.55 to 1.05. So 0.6 shows plain
    // green, 0.9 shows half blue over green, (0, 128, 128), and 1.15 shows half blue over black,
    // (0, 0, 128). It must be drawn after the green quad to blend with it.
    MakeQuadObject("Veil", {0.95f, 0, -1}, 0.5f,
                   Colored("UnlitTransparent", Color(0, 0, 1, 0.5f), Material::kTransparentQueue));
    MakeQuadObject("InsetOnly", {0, 0, 0}, 0.5f, Colored("UnlitColor", Color32(255, 230, 0, 255)),
                   9);

    runtime.Step();
    const Texture2D picture = Capture(target.get());

    EXPECT_TRUE(Near(PixelAt(picture, Px(-0.8f), Py(0)), {220, 30, 40, 255}));
    EXPECT_TRUE(Near(PixelAt(picture, Px(-0.2f), Py(-0.2f)), {255, 128, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(picture, Px(0.2f), Py(0.2f)), {40, 90, 250, 255}));
    EXPECT_TRUE(Near(PixelAt(picture, Px(0.6f), Py(0)), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(picture, Px(0.9f), Py(0)), {0, 128, 128, 255})); // veil on green
    EXPECT_TRUE(Near(PixelAt(picture, Px(1.15f), Py(0)), {0, 0, 128, 255}));  // veil on black
    EXPECT_TRUE(Near(PixelAt(picture, 2, 2), {0, 0, 0, 255}));                // layer 9 unseen
    EXPECT_TRUE(Near(PixelAt(picture, 56, 42), {255, 230, 0, 255}));          // inset's quad
    EXPECT_TRUE(Near(PixelAt(picture, 50, 38), {128, 128, 128, 255}));        // inset's clear
}

TEST_F(SceneRenderGlTest, ScreenCaptureHasRowZeroAtTheBottom) {
    MakeCamera("Main", 0);
    // The quad covers y from -1 to 0, the lower half of the view, so row 4 is white and row 44
    // black. A picture read upside down would swap them.
    MakeQuadObject("Low", {0, -0.5f, 0}, 1.0f, Colored("UnlitColor", Color::white()));

    runtime.Step();
    const Texture2D picture = Capture(nullptr);

    EXPECT_TRUE(Near(PixelAt(picture, 32, 4), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(Near(PixelAt(picture, 32, 44), {0, 0, 0, 255}, 0));
}

TEST_F(SceneRenderGlTest, SpriteAndLineShowTheirColours) {
    MakeCamera("Main", 0);
    auto white = std::make_shared<Texture2D>(8, 8);
    white->SetPixels32(std::vector<Color32>(64, Color32(255, 255, 255, 255)));
    white->Apply();
    GameObject* mark = GameObject::Create("Mark");
    mark->transform().SetPosition({-0.5f, 0, 0});
    auto& sprite = mark->AddComponent<SpriteRenderer>();
    // 8 pixels at 16 per unit, centred on (-0.5, 0), reach y = 0.25, so the probe at 0.4 must find
    // background.
    sprite.sprite = Sprite{"mark", white, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 16.0f}; // half a unit
    sprite.color = Color32(255, 0, 0, 255);

    auto& line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line.SetPositions({{0.3f, -0.8f, 0}, {0.3f, 0.8f, 0}});
    // Around x = 0.3 this covers 0.175 to 0.425, so the probe at 0.3 hits the line and the one at
    // 0.6 misses it.
    line.SetWidth(0.25f);
    line.SetColors(Color32(0, 0, 255, 255), Color32(0, 0, 255, 255));

    runtime.Step();
    const Texture2D picture = Capture(nullptr);

    EXPECT_TRUE(Near(PixelAt(picture, Px(-0.5f), Py(0)), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(picture, Px(-0.5f), Py(0.4f)), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(picture, Px(0.3f), Py(0.5f)), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(PixelAt(picture, Px(0.6f), Py(0.5f)), {0, 0, 0, 255}));
}

// The painting texture covers the nail base by its alpha; the glitter mask adds flakes where its
// alpha is high, and a nail without a mask looks like one with a clear mask.
TEST_F(SceneRenderGlTest, NailShowsPaintingOverBaseAndGlitterWhereMasked) {
    auto target = std::make_shared<RenderTexture>(96, 64, 24);
    MakeCamera("Main", 0).targetTexture = target;
    // From above and to the side, so the nail's own highlight stays off the quad.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({35, 25, 0});
    sun->AddComponent<Light>();

    auto painting = std::make_shared<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            painting->SetPixel(x, y, Color32(230, 20, 60, 255)); // the left half is painted
        }
    }
    painting->Apply();
    auto mask = std::make_shared<Texture2D>(8, 8);
    mask->Apply();
    auto material = std::make_shared<Material>("Nail");
    material->SetColor(Color32(235, 225, 220, 255));
    material->SetTexture("_zacrtanje", painting);
    material->SetFloat("_GlitterDensity", 24.0f);
    MakeQuadObject("Nail", {0, 0, 0}, 1.8f, material);
    const auto frame = [&] {
        runtime.Step();
        return Capture(target.get());
    };

    const Texture2D withoutMask = frame();
    material->SetTexture("_Maskazasljokice", mask);
    const Texture2D clearMask = frame();
    // The material keeps its pointer to this texture, so changing the pixels and calling Apply has
    // to be enough to alter the next frame. Colour stays black and only alpha rises, as alpha is
    // what places the flakes.
    mask->SetPixels32(std::vector<Color32>(64, Color32(0, 0, 0, 255)));
    mask->Apply();
    const Texture2D fullMask = frame();

    // At the middle of each half; the target shows x from -1.5 to 1.5.
    const Color32 painted = PixelAt(withoutMask, 30, 32);
    const Color32 bare = PixelAt(withoutMask, 66, 32);
    EXPECT_GT(painted.r, 150);
    EXPECT_LT(painted.g, 90);
    EXPECT_GT(bare.g, 150);
    EXPECT_GT(bare.b, 150);

    // Counts pixels whose red, green and blue differences add up to more than 60. The comparison
    // is evaluated before +=, so each such pixel adds 1, not its difference.
    const auto changed = [](const Texture2D& a, const Texture2D& b) {
        int count = 0;
        for (int i = 0; i < a.width() * a.height(); ++i) {
            const Color32 p = a.data()[i];
            const Color32 q = b.data()[i];
            count += std::abs(int(p.r) - int(q.r)) + std::abs(int(p.g) - int(q.g)) +
                         std::abs(int(p.b) - int(q.b)) >
                     60;
        }
        return count;
    };
    EXPECT_EQ(changed(withoutMask, clearMask), 0);
    // The limit is 6144 / 50 = 122 pixels in whole numbers, enough to rule out a few stray ones.
    EXPECT_GT(changed(withoutMask, fullMask), 96 * 64 / 50); // flakes all over the nail
}

// Front faces wind clockwise as the camera sees them; a mirroring scale turns the winding over,
// so mirrored objects (a left hand made from a right one) stay visible.
TEST_F(SceneRenderGlTest, BackFacesAreCulledAndMirroringKeepsFrontFaces) {
    MakeCamera("Main", 0);
    const struct {
        const char* name;
        Vector3 euler;
        Vector3 scale;
        bool visible;
    } cases[] = {
        {"facing", {0, 0, 0}, {1, 1, 1}, true},
        {"turned away", {0, 180, 0}, {1, 1, 1}, false},
        {"mirrored", {0, 0, 0}, {-1, 1, 1}, true},
        {"mirrored and turned away", {0, 180, 0}, {-1, 1, 1}, false},
    };
    // The quads share one spot, so each must be gone before the next case: a visible one left
    // behind would show through where a culled quad should leave black.
    for (const auto& c : cases) {
        MeshRenderer& quad =
            MakeQuadObject(c.name, {0, 0, 0}, 1.0f, Colored("UnlitColor", Color::white()));
        quad.transform().SetEulerAngles(c.euler);
        quad.transform().SetLocalScale(c.scale);
        runtime.Step();
        const Color32 centre = PixelAt(Capture(nullptr), 32, 24);
        EXPECT_EQ(centre.r, c.visible ? 255 : 0) << c.name;
        Object::DestroyImmediate(&quad.gameObject());
    }
}

namespace {

// A render texture's pass that would draw what the texture already holds keeps it; a changed
// colour, a moved object or a moved camera draws it again.
TEST_F(SceneRenderGlTest, ARenderTextureIsDrawnAgainOnlyWhenWhatItShowsChanged) {
    auto target = std::make_shared<RenderTexture>(64, 48, 24);
    Camera& camera = MakeCamera("Preview", 0);
    camera.targetTexture = target;
    auto material = Colored("UnlitColor", Color(1, 0, 0, 1));
    MakeQuadObject("Quad", {0, 0, 0}, 0.5f, material);
    const auto frame = [&] {
        runtime.Step();
        return PixelAt(Capture(target.get()), Px(0), Py(0));
    };
    EXPECT_EQ(frame(), Color32(255, 0, 0, 255));
    // Read after the first frame, which had to draw, so the counter's later growth comes from the
    // frames below alone.
    const std::uint64_t kept = device().stats().passesKept;
    EXPECT_EQ(frame(), Color32(255, 0, 0, 255));
    EXPECT_EQ(device().stats().passesKept, kept + 1);

    material->SetColor(Color(0, 0, 1, 1));
    EXPECT_EQ(frame(), Color32(0, 0, 255, 255));
    // The quad now spans x from 0.55 to 1.05 and leaves the centre black. Moving the camera by the
    // same 0.8 brings it back to the centre.
    GameObject::Find("Quad")->transform().SetPosition({0.8f, 0, 0});
    EXPECT_EQ(frame(), Color32(0, 0, 0, 255));
    camera.transform().SetPosition({0.8f, 0, -10});
    EXPECT_EQ(frame(), Color32(0, 0, 255, 255));
    // Still just one pass kept: the three changed frames were all drawn anew, which the colours
    // alone wouldn't prove for the counter.
    EXPECT_EQ(device().stats().passesKept, kept + 1);
}

} // namespace
