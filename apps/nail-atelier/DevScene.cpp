/*
 * Builds a small painting scene in code: input, camera, light, three lit cubes, five nail quads
 * and the painter that works on them. Build sets the global flags and opens an activation batch,
 * then the helpers in the unnamed namespace make the objects in turn. The camera goes on to the
 * painter, and so do the nail renderers, which the view needs to show the painted textures. The
 * batch must stay open until the last reference is set, because components wake when it ends.
 */
#include "DevScene.h"

#include "DevNailView.h"
#include "core/GlobalVariables.h"
#include "core/Input.h"
#include "core/SC.h"
#include "painting/Farbanje.h"
#include "painting/FarbanjeManager.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/ActivationBatch.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Thumb first: position k here is also the nail's index in the list that BuildNails returns.
constexpr std::array<const char*, 5> kNailNames = {"1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ",
                                                   "3MiddleEdgeNAIL_OBJ", "4RingEdgeNAIL_OBJ",
                                                   "5PinkyEdgeNAIL_OBJ"};
constexpr int kPaintSize = 512;
// 512 / 2 = 256 pixels a side, so the glitter mask has a quarter of the paint texture's pixels.
constexpr int kGlitterSize = kPaintSize / 2;

std::shared_ptr<Mesh> NailQuad() {
    auto mesh = std::make_shared<Mesh>("DevNailQuad");
    // Half the side, 200 / 2 = 100, so the quad is centred on its object and the object's position
    // is the nail's centre.
    const float h = DevScene::kQuadSize / 2.0f;
    mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, -h, 0}, {h, h, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    mesh->SetTriangles({0, 1, 2, 1, 3, 2}); // facing the camera (-z)
    mesh->RecalculateNormals();
    return mesh;
}

// A unit cube with its own vertices per face, so the light shows its edges.
std::shared_ptr<Mesh> Cube() {
    auto mesh = std::make_shared<Mesh>("DevCube");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    const std::array<Vector3, 6> normals = {Vector3{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},
                                            {0, -1, 0},       {0, 0, 1},  {0, 0, -1}};
    for (const Vector3 n : normals) {
        // Two axes across the face, chosen so the triangles wind clockwise seen from outside.
        const Vector3 a = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // The cross product gives the second axis across the face. It would be zero if a ran along
        // n, which is why the faces up and down take x for a and the other four take y. For n =
        // (1, 0, 0) and a = (0, 1, 0), b is (0, 0, 1).
        const Vector3 b = Vector3::Cross(n, a);
        const int base = static_cast<int>(vertices.size());
        for (const auto& [s, t] :
             std::array<std::pair<float, float>, 4>{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}}) {
            vertices.push_back(n * 0.5f + a * (0.5f * s) + b * (0.5f * t));
            uv.push_back({(s + 1) / 2, (t + 1) / 2});
        }
        // Two triangles share the edge between corners 1 and 2. The second face has base 4 and
        // gets 4, 6, 5 and 5, 6, 7; six faces make 24 vertices and 36 indices.
        triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Texture2D> Filled(int size, Color32 fill) {
    auto tex = std::make_shared<Texture2D>(size, size);
    // The product is computed as int before the cast, so size must not exceed 46340.
    tex->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size * size), fill));
    tex->Apply(false);
    return tex;
}

Camera& BuildCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform().SetPosition({0, 0, -500});
    Camera& camera = go->AddComponent<Camera>();
    camera.orthographic = true;
    // Half the visible height: 2 * 360 = 720 units, which gives one unit per pixel on a screen 720
    // pixels high.
    camera.orthographicSize = 360.0f;
    // Seen from z = -500, the clip planes keep z from -499 to 500, with the quads and cubes at z =
    // 0 in the middle.
    camera.nearClipPlane = 1.0f;
    camera.farClipPlane = 1000.0f;
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.16f, 0.12f, 0.2f, 1.0f};
    return camera;
}

void BuildLightAndMeshes() {
    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform().SetEulerAngles({35, -30, 0});
    sun->AddComponent<Light>();

    const auto cube = Cube();
    const std::array<Color, 3> colours = {
        Color{0.9f, 0.55f, 0.65f, 1}, {0.95f, 0.85f, 0.6f, 1}, {0.6f, 0.75f, 0.95f, 1}};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("Mesh " + std::to_string(i + 1));
        // The cubes stand at x = -300, 0 and 300, above the nail row, and turn by 40, 60 and 80
        // degrees to show different faces to the light.
        go->transform().SetPosition({static_cast<float>(i - 1) * 300.0f, 200.0f, 0});
        go->transform().SetEulerAngles({25, 40.0f + 20.0f * static_cast<float>(i), 0});
        go->transform().SetLocalScale({90, 90, 90});
        go->AddComponent<MeshFilter>().sharedMesh = cube;
        auto material = std::make_shared<Material>("Standard");
        material->name = "DevMesh " + std::to_string(i + 1);
        material->SetColor(colours[static_cast<std::size_t>(i)]);
        go->AddComponent<MeshRenderer>().SetSharedMaterial(material);
    }
}

// Nail object -> "holderNew" -> surface, as on the hand: the painter finds the nail two levels
// above the collider it hits.
std::vector<ObjectRef<Renderer>> BuildNails() {
    const auto quad = NailQuad();
    std::vector<ObjectRef<Renderer>> surfaces;
    for (int k = 0; k < 5; ++k) {
        GameObject* nail = GameObject::Create(kNailNames[static_cast<std::size_t>(k)]);
        // Centres the row on the middle finger: k = 0 ... 4 gives x = -480, -240, 0, 240 and 480,
        // leaving 40 units between quads 200 wide.
        const float x = (static_cast<float>(k) - 2.0f) * DevScene::kQuadSpacing;
        nail->transform().SetPosition({x, DevScene::kQuadCentreY, 0});
        GameObject* holder = GameObject::Create("holderNew", &nail->transform());
        GameObject* surface = GameObject::Create("NailSurface", &holder->transform());
        // Only the surface, which carries the collider, goes on the nail layer that the pointer's
        // ray is limited to.
        surface->SetLayer(DevScene::kNailLayer);
        surface->AddComponent<MeshFilter>().sharedMesh = quad;
        // One material per nail, because DevNailView sets a different main texture on each; a
        // shared one would show the same nail on all five quads.
        auto material = std::make_shared<Material>("UnlitTexture");
        material->name = "DevNail " + std::to_string(k + 1);
        auto& renderer = surface->AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(material);
        surface->AddComponent<MeshCollider>();
        surfaces.emplace_back(&renderer);
    }
    return surfaces;
}

void BuildPainter(Camera& camera, std::vector<ObjectRef<Renderer>> nails) {
    GameObject* holder = GameObject::Create("ScriptsHolder");
    // Before the painter, so a press chooses the nail before the painter handles it.
    auto& view = holder->AddComponent<DevNailView>();
    auto& painter = holder->AddComponent<Farbanje>();
    // The scene has one camera, so the hand and the foot both paint through it.
    painter.kameraNail = &camera;
    painter.kameraFoot = &camera;
    painter.poludimenzija = FarbanjeManager::kLargeRadius;
    painter.bojaAlfe = {200, 30, 90, 255};
    painter.lakType = "regular";
    painter.teksturaFarbe = Filled(kPaintSize, {255, 255, 255, 0});
    painter.teksturaFarbeMaskaSljokice = Filled(kGlitterSize, {0, 0, 0, 0});
    auto& manager = holder->AddComponent<FarbanjeManager>();
    const std::array<const char*, 4> buttons = {"BrushLarge", "BrushMedium", "BrushSmall",
                                                "BrushSpray"};
    std::array<GameObject*, 4> made{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        made[i] = GameObject::Create(buttons[i], &holder->transform());
    }
    manager.cetkicaLarge = made[0];
    manager.cetkicaMedium = made[1];
    manager.cetkicaSmall = made[2];
    manager.cetkicaSprej = made[3];
    // The view was added before the painter existed, so its references are filled in here. That is
    // in time because the batch in Build still holds back Awake.
    view.painter = &painter;
    view.nails = std::move(nails);
    SC::farbanje = &painter;
    SC::farbanjeManager = &manager;
}

} // namespace

void DevScene::RegisterComponents() {
    ComponentRegistry::Register<DevNailView>("DevNailView");
}

void DevScene::Build() {
    GlobalVariables::isModelNail = true;
    GlobalVariables::nailMode = GlobalEnum::NailMode::Brush;
    GlobalVariables::clickedOnGUI = false;
    ActivationBatch batch; // Awake sees the finished tree with its fields set
    // First, so every handler of a frame reads this frame's pointer.
    GameObject::Create("InputGate")->AddComponent<Input>();
    Camera& camera = BuildCamera();
    BuildLightAndMeshes();
    // The argument is evaluated first, so the nail objects exist before the painter's holder is
    // made.
    BuildPainter(camera, BuildNails());
}
