#include "SceneRenderSupport.h"

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ShadowCatcher.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

namespace {

// A white lit wall at z = 0 seen by a perspective camera from z = -10, a small square two units
// in front of it, and a key light tipped 30 degrees down, so the square's shadow lies 1.15
// below it on the wall, where the camera sees the wall past the square.
class ShadowMapGlTest : public GlTest, public SceneFixture {
protected:
    // The camera, the light and the square, without the wall.
    void BuildEyeSunAndSquare() {
        Camera& camera = MakeCamera("Eye", 0);
        camera.orthographic = false;
        camera.fieldOfView = 40;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({30, 0, 0});
        sun->AddComponent<Light>();
        MakeQuadObject("Square", {0, 0.6f, -2}, 0.5f, Colored("Standard", Color::white()));
    }

    void BuildScene() {
        BuildEyeSunAndSquare();
        MakeQuadObject("Wall", {0, 0, 0}, 8, Colored("Standard", Color::white()));
    }

    // The screen's pixels of the scene drawn once by a device made with options.
    Texture2D Draw(const GlDeviceOptions& options) {
        std::string error;
        auto device = GlDevice::Create(options, &error);
        EXPECT_NE(device, nullptr) << error;
        SceneRenderer renderer(*device);
        renderer.Install(runtime);
        runtime.Step();
        Texture2D picture(Screen::width(), Screen::height());
        EXPECT_TRUE(
            renderer.ReadPixels(nullptr, {0, 0, picture.width(), picture.height()}, picture, 0, 0));
        return picture;
    }
};

int Brightness(const Texture2D& picture, int x, int y) {
    const Color32 c = PixelAt(picture, x, y);
    return c.r + c.g + c.b;
}

TEST_F(ShadowMapGlTest, TheKeyLightsShadowFallsBehindACasterOnlyWithShadowsOn) {
    BuildScene();
    GlDeviceOptions off;
    off.shadows = false;
    const Texture2D lit = Draw(off);
    const Texture2D shadowed = Draw(GlDeviceOptions{});
    // The wall 0.55 below the middle (the square's shadow) and 1.5 to its right (open wall).
    const int shadowX = 32, shadowY = 20, openX = 42;
    EXPECT_LT(Brightness(shadowed, shadowX, shadowY), Brightness(lit, shadowX, shadowY) - 60);
    EXPECT_NEAR(Brightness(shadowed, openX, shadowY), Brightness(lit, openX, shadowY), 6);
    EXPECT_NEAR(Brightness(shadowed, shadowX, 44), Brightness(lit, shadowX, 44), 6);
}

// A camera drawn earlier in the frame (as the interface's model previews are, into their
// textures) leaves the screen's camera its shadow.
TEST_F(ShadowMapGlTest, ACameraDrawingIntoATextureFirstLeavesTheScreenItsShadow) {
    BuildScene();
    MakeCamera("Preview", -1).targetTexture = std::make_shared<RenderTexture>(64, 64, 24);
    GlDeviceOptions off;
    off.shadows = false;
    const Texture2D lit = Draw(off);
    const Texture2D shadowed = Draw(GlDeviceOptions{});
    EXPECT_LT(Brightness(shadowed, 32, 20), Brightness(lit, 32, 20) - 60);
}

// A backdrop (the background shader on a grey picture) behind the square with a catcher on the
// wall's plane: the backdrop darkens only where the square blocks the light, although the plane
// lies past the light box fitted round the square, and not at all without shadows or once the
// catcher is off.
TEST_F(ShadowMapGlTest, ACatcherDarkensTheBackdropOnlyInTheShadow) {
    BuildEyeSunAndSquare();
    auto grey = std::make_shared<Texture2D>(1, 1);
    grey->SetPixel(0, 0, Color(0.6f, 0.6f, 0.6f, 1));
    grey->Apply();
    auto backdrop = std::make_shared<Material>("Background");
    backdrop->renderQueue = 1000;
    backdrop->SetTexture("_node_2", grey);
    backdrop->SetColor("_node_41", Color(0.5f, 0.5f, 0.5f, 1));
    MeshRenderer& sphere = MakeQuadObject("Backdrop", {0, 0, 5}, 30, backdrop);
    GameObject* plane = GameObject::Create("Catcher");
    plane->transform().SetPosition({0, 0, 0});
    auto& catcher = plane->AddComponent<ShadowCatcher>();
    catcher.background = &sphere;
    catcher.color = Color(0, 0, 0, 0.5f);

    GlDeviceOptions off;
    off.shadows = false;
    const Texture2D bare = Draw(off);
    const Texture2D shadowed = Draw(GlDeviceOptions{});
    const int open = Brightness(bare, 42, 20);
    EXPECT_NEAR(Brightness(bare, 32, 20), open, 3);
    EXPECT_LT(Brightness(shadowed, 32, 20), open - 60);
    EXPECT_NEAR(Brightness(shadowed, 42, 20), open, 3);

    plane->SetActive(false);
    const Texture2D without = Draw(GlDeviceOptions{});
    EXPECT_NEAR(Brightness(without, 32, 20), open, 3);
}

// The map is kept while nothing moves and drawn again when a caster does: a frame that reuses
// it still shows the shadow, and a moved square takes its shadow along.
TEST_F(ShadowMapGlTest, TheShadowStaysOverStillFramesAndFollowsAMovedCaster) {
    BuildScene();
    std::string error;
    auto device = GlDevice::Create({}, &error);
    ASSERT_NE(device, nullptr) << error;
    SceneRenderer renderer(*device);
    renderer.Install(runtime);
    const auto frame = [&] {
        runtime.Step();
        Texture2D picture(Screen::width(), Screen::height());
        EXPECT_TRUE(
            renderer.ReadPixels(nullptr, {0, 0, picture.width(), picture.height()}, picture, 0, 0));
        return picture;
    };
    const Texture2D first = frame();
    const Texture2D still = frame();
    EXPECT_EQ(Brightness(still, 32, 20), Brightness(first, 32, 20));
    EXPECT_LT(Brightness(still, 32, 20), Brightness(still, 42, 20) - 60);

    GameObject::Find("Square")->transform().SetPosition({1.5f, 0.6f, -2});
    const Texture2D moved = frame();
    EXPECT_NEAR(Brightness(moved, 32, 20), Brightness(moved, 20, 20), 6);
    EXPECT_LT(Brightness(moved, 42, 20), Brightness(moved, 20, 20) - 60);

    // Vertices moved in place (as skinning moves them) keep the map one frame, then redraw it.
    const std::shared_ptr<Mesh> mesh =
        GameObject::Find("Square")->GetComponent<MeshFilter>()->sharedMesh;
    std::vector<Vector3> back = mesh->vertices();
    for (Vector3& v : back) {
        v.x -= 1.5f;
    }
    mesh->SetVertices(back);
    const Texture2D kept = frame();
    EXPECT_LT(Brightness(kept, 42, 20), Brightness(kept, 20, 20) - 60);
    const Texture2D redrawn = frame();
    EXPECT_LT(Brightness(redrawn, 32, 20), Brightness(redrawn, 20, 20) - 60);
    EXPECT_NEAR(Brightness(redrawn, 42, 20), Brightness(redrawn, 20, 20), 6);
}

} // namespace
