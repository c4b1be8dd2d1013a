/*
 * Checks what a frame asks of the graphics device: SceneRenderer draws into a NullDevice, which
 * records passes and draws for the tests to read back. A test builds cameras and objects through
 * SceneFixture, calls runtime.Step() once to render, then compares the recorded passes, draw
 * order, materials, meshes or lighting. Settings have to be in place before that step to show up
 * in the recorded frame.
 */
#include "SceneRenderSupport.h"

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/NullDevice.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Keeps the order of the draws and any repeats, so a comparison with ElementsAre checks both the
// sequence and the count.
std::vector<std::string> MaterialNames(const std::vector<RecordedDraw>& draws) {
    std::vector<std::string> names;
    for (const RecordedDraw& d : draws) {
        names.push_back(d.materialName);
    }
    return names;
}

class SceneRendererTest : public ::testing::Test, public SceneFixture {
protected:
    // The bases are built before this class's members and destroyed after them, so the runtime
    // already exists here and outlives the renderer installed on it.
    SceneRendererTest() { renderer.Install(runtime); }

    NullDevice device;
    // Declared after device because it is constructed from it.
    SceneRenderer renderer{device};
};

} // namespace

TEST_F(SceneRendererTest, CamerasDrawByDepthIntoTheirTargetsAndRects) {
    // The cameras are made with depths 5, -1 and 2, so creation order differs from the expected
    // pass order: Back, Thumb, Front.
    Camera& front = MakeCamera("Front", 5);
    front.clearFlags = CameraClearFlags::Depth;
    // The rect is in fractions of the target: on the 64 x 48 screen, x = 0.5 * 64 = 32, width 32
    // and height 0.5 * 48 = 24, which is the viewport expected of the last pass.
    front.rect = {0.5f, 0.0f, 0.5f, 0.5f};
    Camera& back = MakeCamera("Back", -1);
    back.backgroundColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
    Camera& offscreen = MakeCamera("Thumb", 2);
    offscreen.clearFlags = CameraClearFlags::Nothing;
    // With a target texture the viewport follows the texture, 32 x 16, and not the screen.
    offscreen.targetTexture = std::make_shared<RenderTexture>(32, 16, 24);
    // Depth 0 would put this camera between Back and Thumb, so if it were drawn, both the pass
    // count and the indices below would be off.
    MakeCamera("Disabled", 0).SetEnabled(false);

    runtime.Step();

    const auto& passes = device.passes();
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].pass.target, nullptr);
    EXPECT_EQ(passes[0].pass.viewport, (PixelRect{0, 0, 64, 48}));
    EXPECT_TRUE(passes[0].pass.clearColor && passes[0].pass.clearDepth);
    EXPECT_EQ(passes[0].pass.backgroundColor, Color(0.2f, 0.4f, 0.6f, 1.0f));

    EXPECT_EQ(passes[1].pass.target, offscreen.targetTexture);
    EXPECT_EQ(passes[1].pass.viewport, (PixelRect{0, 0, 32, 16}));
    EXPECT_FALSE(passes[1].pass.clearColor || passes[1].pass.clearDepth);

    EXPECT_EQ(passes[2].pass.viewport, (PixelRect{32, 0, 32, 24}));
    EXPECT_FALSE(passes[2].pass.clearColor);
    EXPECT_TRUE(passes[2].pass.clearDepth);
    EXPECT_EQ(passes[2].pass.view, front.worldToCameraMatrix());
    EXPECT_EQ(passes[2].pass.projection, front.projectionMatrix());
    EXPECT_EQ(renderer.lastFrame().cameras, 3);
}

TEST_F(SceneRendererTest, CullingMaskPicksLayersPerCamera) {
    MakeCamera("Everything", 0);
    // The mask has one bit per layer: 1 << 5 admits layer 5 only, while the default mask of -1 has
    // every bit set. "World" stays on layer 0 and is therefore missing from this camera's pass.
    MakeCamera("UiOnly", 1, 1 << 5);
    MakeQuadObject("World", {0, 0, 0}, 1, Colored("UnlitColor", Color::red(), 2000, "world"));
    MakeQuadObject("Ui", {0, 0, 0}, 1, Colored("UnlitColor", Color::red(), 2000, "ui"), 5);

    runtime.Step();

    ASSERT_EQ(device.passes().size(), 2u);
    EXPECT_THAT(MaterialNames(device.passes()[0].draws), ElementsAre("world", "ui"));
    EXPECT_THAT(MaterialNames(device.passes()[1].draws), ElementsAre("ui"));
}

// Opaque first by queue and nearest first; then transparent by sorting order, queue and
// farthest first, whatever order the objects were made in.
TEST_F(SceneRendererTest, DrawOrderFollowsQueuesSortingOrderAndDistance) {
    MakeCamera("Camera", 0);
    const auto quad = [&](const char* name, float z, int queue, int sortingOrder = 0) {
        MakeQuadObject(name, {0, 0, z}, 1, Colored("UnlitColor", Color::white(), queue, name))
            .sortingOrder = sortingOrder;
    };
    // The camera is at z = -10, so z = 5 is 15 away and z = 1 is 11 away. Three objects show which
    // key wins: "cutout" is nearer than both opaque quads but has a later queue (2450), "late
    // queue" is the farthest transparent one yet follows queue 3000, and "overlay" comes last
    // through its sorting order although its queue is below 3100.
    quad("glass far", 5, 3000);
    quad("overlay", 0, 3000, 1);
    quad("opaque far", 5, 2000);
    quad("glass near", 1, 3000);
    quad("cutout", 0, 2450);
    quad("opaque near", 1, 2000);
    quad("late queue", 9, 3100);
    quad("background", 0, 1000);

    runtime.Step();

    EXPECT_THAT(MaterialNames(device.draws()),
                ElementsAre("background", "opaque near", "opaque far", "cutout", "glass far",
                            "glass near", "late queue", "overlay"));
}

TEST_F(SceneRendererTest, OnlyVisibleRenderersThatAreOnAreDrawn) {
    MakeCamera("Camera", 0);
    const auto material = Colored("UnlitColor", Color::white(), 2000, "m");
    MakeQuadObject("shown", {0, 0, 0}, 1, material);
    MakeQuadObject("off", {0, 0, 0}, 1, material).SetEnabled(false);
    MakeQuadObject("inactive", {0, 0, 0}, 1, material).gameObject().SetActive(false);
    // The view ends at x = -1.33 and this quad reaches only from -3.5 to -2.5, so it lies wholly
    // outside.
    MakeQuadObject("left of view", {-3, 0, 0}, 1, material);
    MakeQuadObject("behind camera", {0, 0, -20}, 1, material);
    MakeQuadObject("beyond far plane", {0, 0, 2000}, 1, material);
    MakeQuadObject("no material", {0, 0, 0}, 1, nullptr);
    // This object has no MeshFilter at all, so there is no mesh to draw.
    GameObject::Create("no mesh")->AddComponent<MeshRenderer>().SetSharedMaterial(material);

    runtime.Step();

    ASSERT_EQ(device.draws().size(), 1u);
    EXPECT_EQ(device.draws()[0].meshName, "shown");
    // Only the three quads outside the view count as culled: left of it, behind the camera and
    // beyond the far plane. The disabled, inactive, material-less and mesh-less ones are not drawn
    // but do not add to the number.
    EXPECT_EQ(renderer.lastFrame().culled, 3);
}

TEST_F(SceneRendererTest, PerspectiveViewLeavesOutWhatLiesOutsideIt) {
    Camera& camera = MakeCamera("Camera", 0);
    camera.orthographic = false; // 60 degrees high from z = -10, aspect 4:3
    const auto material = Colored("UnlitColor", Color::white(), 2000, "m");
    // At distance 10 the view reaches 10 * tan(30°) = 5.77 up and 5.77 * 4/3 = 7.70 to the side. A
    // quad of size 1 at x = 7 starts at 6.5 and is seen; at x = 8.5 it starts at 8.0 and is not;
    // at y = 6.5 it starts at 6.0 and is not. The one at z = -9.9 is only 0.1 from the camera.
    const struct {
        const char* name;
        Vector3 position;
        bool drawn;
    } cases[] = {
        {"ahead", {0, 0, 0}, true},
        {"near the right edge", {7.0f, 0, 0}, true},
        {"past the right edge", {8.5f, 0, 0}, false},
        {"above", {0, 6.5f, 0}, false},
        {"before the near plane", {0, 0, -9.9f}, false},
        {"far away in view", {0, 0, 900}, true},
    };
    for (const auto& c : cases) {
        MakeQuadObject(c.name, c.position, 1, material);
    }
    runtime.Step();
    std::vector<std::string> drawn;
    for (const RecordedDraw& d : device.draws()) {
        drawn.push_back(d.meshName);
    }
    for (const auto& c : cases) {
        // Counting names leaves the draw order out of the test and also catches an object that is
        // drawn twice.
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), c.name), c.drawn ? 1 : 0) << c.name;
    }
}

TEST_F(SceneRendererTest, MaterialsMapToSubMeshesAndExtraOnesRedrawTheLast) {
    MakeCamera("Camera", 0);
    MeshRenderer& r = MakeQuadObject("two parts", {0, 0, 0}, 1, nullptr);
    auto mesh = r.GetComponent<MeshFilter>()->sharedMesh;
    // The quad's four vertices are kept and its two triangles are split, one to each submesh.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 3}, 1);
    // Material 0 draws submesh 0. Material 1 is null, so submesh 1 gets no draw from it. Material
    // 2 has no submesh of its own and falls back to the last one, which gives "c" with submesh 1.
    r.materials = {Colored("UnlitColor", Color::white(), 2000, "a"), nullptr,
                   Colored("UnlitColor", Color::white(), 2000, "c")};

    runtime.Step();

    const auto draws = device.draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].materialName, "a");
    EXPECT_EQ(draws[0].subMesh, 0);
    EXPECT_EQ(draws[1].materialName, "c");
    EXPECT_EQ(draws[1].subMesh, 1);
}

TEST_F(SceneRendererTest, BrightestActiveLightLightsTheScene) {
    MakeCamera("Camera", 0);
    const auto addLight = [](const char* name, float intensity, Vector3 euler) -> Light& {
        GameObject* go = GameObject::Create(name);
        go->transform().SetEulerAngles(euler);
        Light& light = go->AddComponent<Light>();
        light.intensity = intensity;
        return light;
    };
    addLight("fill", 0.4f, {0, 0, 0});
    // Turning 90 degrees about x takes the forward direction +z to -y, hence the expected
    // keyDirection.y of -1.
    Light& key = addLight("key", 1.2f, {90, 0, 0}); // pointing straight down
    key.color = Color(1.0f, 0.9f, 0.8f, 1.0f);
    // The strongest of the three, but disabled: the choice has to skip it and take 1.2 over 0.4.
    addLight("off", 5.0f, {0, 0, 0}).SetEnabled(false);
    renderer.ambientSky = Color(0.5f, 0.6f, 0.7f, 1.0f);

    runtime.Step();

    const SceneLighting& lit = device.passes().at(0).pass.lighting;
    EXPECT_TRUE(lit.hasKeyLight);
    EXPECT_FLOAT_EQ(lit.keyIntensity, 1.2f);
    EXPECT_EQ(lit.keyColor, Color(1.0f, 0.9f, 0.8f, 1.0f));
    EXPECT_NEAR(lit.keyDirection.y, -1.0f, 1e-5f);
    EXPECT_EQ(lit.ambientSky, Color(0.5f, 0.6f, 0.7f, 1.0f));
}

TEST_F(SceneRendererTest, SpritesAndLinesBecomeMeshesWithTheirMaterials) {
    MakeCamera("Camera", 0);
    auto texture = std::make_shared<Texture2D>(64, 32);
    GameObject* mark = GameObject::Create("Watermark");
    auto& sprite = mark->AddComponent<SpriteRenderer>();
    // The rect starts at pixel 16 of a 64 x 32 texture and is 32 x 16 in size, so u runs from
    // 16/64 = 0.25 to 48/64 = 0.75 and v from 0 to 16/32 = 0.5. At 32 pixels per unit the quad is
    // 1 x 0.5 units.
    sprite.sprite = Sprite{"mark", texture, Rect(16, 0, 32, 16), {0.0f, 0.0f}, 32.0f};
    sprite.color = Color(1, 1, 1, 0.5f);
    sprite.flipX = true;

    GameObject* link = GameObject::Create("Link");
    auto& line = link->AddComponent<LineRenderer>();
    line.SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line.SetWidth(0.2f);

    runtime.Step();

    const auto draws = device.draws();
    ASSERT_EQ(draws.size(), 2u);
    // The order of the two draws is not part of this test, so the sprite is found by its mesh name
    // and the other draw is taken as the line.
    const RecordedDraw& quad = draws[0].meshName == "Sprite quad" ? draws[0] : draws[1];
    const RecordedDraw& strip = &quad == &draws[0] ? draws[1] : draws[0];
    EXPECT_EQ(quad.shader, "Sprite");
    EXPECT_EQ(quad.renderQueue, Material::kTransparentQueue);
    const Mesh& q = *sprite.GetQuad();
    // 32 x 16 pixels at 32 per unit from a bottom-left pivot, mirrored about the pivot.
    EXPECT_EQ(q.vertices()[0], Vector3(0, 0, 0));
    // Flipping negates the x of the corner, 1 to -1, while its uv stays at (0.75, 0.5); the
    // picture is mirrored through the positions.
    EXPECT_EQ(q.vertices()[2], Vector3(-1, 0.5f, 0));
    EXPECT_EQ(q.uv()[0], Vector2(0.25f, 0.0f));
    EXPECT_EQ(q.uv()[2], Vector2(0.75f, 0.5f));
    EXPECT_EQ(q.colors()[0], Color(1, 1, 1, 0.5f));
    EXPECT_EQ(sprite.GetDrawMaterial()->mainTexture(), texture);
    EXPECT_EQ(sprite.sharedMaterial()->mainTexture(), nullptr); // the shared one is untouched

    EXPECT_EQ(strip.meshName, "Line strip");
    EXPECT_EQ(strip.localToWorld, Matrix4x4::identity());
}

TEST_F(SceneRendererTest, NullDeviceReadsTheLastClearColour) {
    Camera& camera = MakeCamera("Thumb", 0);
    camera.backgroundColor = Color32(10, 20, 30, 255);
    camera.targetTexture = std::make_shared<RenderTexture>(8, 8, 24);
    runtime.Step();

    Texture2D read(8, 8);
    ASSERT_TRUE(
        SceneRenderer::Current()->ReadPixels(camera.targetTexture.get(), {0, 0, 8, 8}, read, 0, 0));
    // The scene holds no objects, so even the last pixel of the 8 x 8 target has the background
    // colour. The expected value goes through Color32 as well, so both sides carry the same
    // conversion to float.
    EXPECT_EQ(read.GetPixel(7, 7), Color(Color32(10, 20, 30, 255)));
}
