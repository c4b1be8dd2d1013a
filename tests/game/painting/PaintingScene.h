#pragma once

// A design scene built in code for driving the painter through the real chain: pointer ->
// input gate -> camera ray -> nail collider -> texture coordinate -> painting pixel -> blend ->
// nail texture.
//
// The screen is 1080 x 1920 and the painting camera orthographic with one world unit per
// screen pixel. Each nail is a 512 x 512 quad facing the camera, 1000 units from the next, so
// with the camera centred on a nail one screen pixel is one painting pixel and no other nail is
// in view: painting pixel (x, y) lies under screen point (284.5 + x, 704.5 + y).

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "game/storage/Parser.h"
#include "platform/input/RawInput.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/ActivationBatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace painting_test {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
constexpr float kNailSpacing = 1000.0f;
constexpr float kNailHalf = 256.0f;
constexpr int kNailLayer = 8;
constexpr Color32 kBlankPaint{255, 255, 255, 0};
constexpr Color32 kBlankGlitter{0, 0, 0, 0};

// Where the placement tables put the hand's five nails.
inline const std::array<std::string, 5> kHandNailNames = {
    "1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ", "3MiddleEdgeNAIL_OBJ", "4RingEdgeNAIL_OBJ",
    "5PinkyEdgeNAIL_OBJ"};

inline std::shared_ptr<Mesh> NailQuad() {
    auto mesh = std::make_shared<Mesh>("NailQuad");
    const float h = kNailHalf;
    mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, -h, 0}, {h, h, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    // Both triangles face the camera (-z).
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});
    return mesh;
}

inline std::shared_ptr<Texture2D> FilledTexture(int size, Color32 fill) {
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size * size), fill));
    tex->Apply(false);
    return tex;
}

inline Color32 PixelOf(const Texture2D& tex, int x, int y) {
    return tex.data()[static_cast<std::size_t>(x + y * tex.width())];
}

inline std::vector<Color32> PixelsOf(const Texture2D& tex) {
    const auto count = static_cast<std::size_t>(tex.width() * tex.height());
    return {tex.data(), tex.data() + count};
}

inline void SetTexel(Texture2D& tex, int x, int y, Color32 c) {
    tex.data()[static_cast<std::size_t>(x + y * tex.width())] = c;
    tex.Apply(false);
}

// A width x 1 brush image with the given alphas, white.
inline std::shared_ptr<Texture2D> BrushRow(const std::vector<std::uint8_t>& alphas) {
    auto tex = std::make_shared<Texture2D>(static_cast<int>(alphas.size()), 1);
    std::vector<Color32> px;
    for (std::uint8_t a : alphas) {
        px.push_back({255, 255, 255, a});
    }
    tex->SetPixels32(px);
    return tex;
}

class PaintingScene : public ::testing::Test {
protected:
    LogCapture setupLog; // keeps the scene's set-up lines out of the test output
    Runtime runtime;
    Scene& scene = runtime.CreateScene("FARBANJE scena", 1);
    Camera* camera = nullptr;
    Farbanje* painter = nullptr;
    FarbanjeManager* manager = nullptr;
    std::array<GameObject*, 5> nails{};
    std::array<GameObject*, 5> surfaces{};
    std::shared_ptr<Material> nailMaterial = std::make_shared<Material>("Nail");
    std::array<GameObject*, 4> brushButtons{};

    PaintingScene() {
        ResetProcessState();
        runtime.SetInputHook([] { RawInput::NewFrame(); });
        Screen::SetSize(kScreenWidth, kScreenHeight);
        BuildCamera();
        for (int i = 0; i < 5; ++i) {
            BuildNail(i);
        }
        BuildPainter();
        runtime.Step(); // first run: nail textures, default brush image, large brush preset
        ChooseNail(0);
    }

    ~PaintingScene() override { ResetProcessState(); }

    static void ResetProcessState() {
        RawInput::Reset();
        GameState::Reset();
        GlobalVariables::nailMode = GlobalEnum::NailMode::Brush;
        GlobalVariables::isModelNail = true;
    }

    // ---- scene ----

    void BuildCamera() {
        GameObject* go = GameObject::Create("PaintCamera");
        go->transform().SetPosition({0, 0, -10});
        camera = &go->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = kScreenHeight / 2.0f;
    }

    // Nail object -> holder -> surface: the hand's collider sits two levels below the nail.
    void BuildNail(int i) {
        GameObject* nail = GameObject::Create(kHandNailNames[static_cast<std::size_t>(i)]);
        nail->transform().SetPosition({kNailSpacing * static_cast<float>(i), 0, 0});
        nail->AddComponent<MeshRenderer>().SetSharedMaterial(nailMaterial);
        GameObject* holder = GameObject::Create("holderNew", &nail->transform());
        GameObject* surface = GameObject::Create("NailSurface", &holder->transform());
        surface->SetLayer(kNailLayer);
        surface->AddComponent<MeshFilter>().sharedMesh = NailQuad();
        surface->AddComponent<MeshRenderer>().SetSharedMaterial(nailMaterial);
        surface->AddComponent<MeshCollider>();
        nails[static_cast<std::size_t>(i)] = nail;
        surfaces[static_cast<std::size_t>(i)] = surface;
    }

    void BuildPainter() {
        ActivationBatch batch; // Awake sees the fields the scene gives
        GameObject* holder = GameObject::Create("ScriptsHolder");
        painter = &holder->AddComponent<Farbanje>();
        painter->kameraNail = camera;
        painter->poludimenzija = 40;
        painter->bojaAlfe = {255, 0, 0, 255};
        painter->teksturaFarbe = FilledTexture(512, kBlankPaint);
        painter->teksturaFarbeMaskaSljokice = FilledTexture(256, kBlankGlitter);
        painter->testSprite = BrushSprite(64);
        manager = &holder->AddComponent<FarbanjeManager>();
        const char* names[] = {"BrushLarge", "BrushMedium", "BrushSmall", "BrushSpray"};
        for (int i = 0; i < 4; ++i) {
            brushButtons[static_cast<std::size_t>(i)] = GameObject::Create(names[i]);
        }
        manager->cetkicaLarge = brushButtons[0];
        manager->cetkicaMedium = brushButtons[1];
        manager->cetkicaSmall = brushButtons[2];
        manager->cetkicaSprej = brushButtons[3];
        SC::farbanje = painter;
        SC::farbanjeManager = manager;
    }

    // A size x size brush picture (opaque white square with a grey frame) as a sprite of a
    // larger sheet, at an offset, as brush images are stored.
    static std::shared_ptr<Sprite> BrushSprite(int size) {
        auto sheet = std::make_shared<Texture2D>(size + 20, size + 20);
        std::vector<Color32> px(static_cast<std::size_t>((size + 20) * (size + 20)));
        for (int y = 0; y < size + 20; ++y) {
            for (int x = 0; x < size + 20; ++x) {
                const bool inside = x >= 10 && x < 10 + size && y >= 10 && y < 10 + size;
                px[static_cast<std::size_t>(x + y * (size + 20))] =
                    inside ? Color32{255, 255, 255, 255} : Color32{128, 128, 128, 255};
            }
        }
        sheet->SetPixels32(px);
        auto sprite = std::make_shared<Sprite>();
        sprite->name = "brush";
        sprite->texture = sheet;
        sprite->rect = {10, 10, static_cast<float>(size), static_cast<float>(size)};
        return sprite;
    }

    // Looks straight at nail i (0 ... 4), as the hand camera does when it zooms to a finger.
    void LookAtNail(int i) {
        camera->transform().SetPosition({kNailSpacing * static_cast<float>(i), 0, -10});
    }

    // What the hand camera does when the player zooms to nail i.
    void ChooseNail(int i) {
        LookAtNail(i);
        painter->SetNokatZaFrabanje(i);
    }

    // ---- pointer ----

    static Vector2 ScreenOf(MyPoint tex) {
        return {kScreenWidth / 2.0f - kNailHalf + static_cast<float>(tex.x) + 0.5f,
                kScreenHeight / 2.0f - kNailHalf + static_cast<float>(tex.y) + 0.5f};
    }
    // A screen point well off every nail.
    static Vector2 OffNail() { return {20.5f, 20.5f}; }

    void Frame() { runtime.Step(); }
    void Press(Vector2 screen) {
        RawInput::SetPointerPosition(screen);
        RawInput::PressButton(0);
        Frame();
    }
    void MoveTo(Vector2 screen) {
        RawInput::SetPointerPosition(screen);
        Frame();
    }
    void Release() {
        RawInput::ReleaseButton(0);
        Frame();
    }
    void Press(MyPoint tex) { Press(ScreenOf(tex)); }
    void MoveTo(MyPoint tex) { MoveTo(ScreenOf(tex)); }
    // Press and release at one point: one dab and one undo step.
    void Tap(MyPoint tex) { Tap(ScreenOf(tex)); }
    void Tap(Vector2 screen) {
        Press(screen);
        Release();
    }

    // ---- what the painter did ----

    Texture2D& Paint() const { return *painter->teksturaFarbe; }
    Texture2D& Glitter() const { return *painter->teksturaFarbeMaskaSljokice; }
    Color32 PaintAt(MyPoint p) const { return PixelOf(Paint(), p.x, p.y); }
    Color32 GlitterAt(int x, int y) const { return PixelOf(Glitter(), x, y); }

    // The list lengths of the stamping calls, in order, from their log lines.
    static std::vector<int> StampCalls(const LogCapture& cap) {
        const std::string prefix = "NamestiListuBojaZaTexturu = ";
        std::vector<int> calls;
        for (const std::string& line : cap.Messages(LogType::Log)) {
            if (line.rfind(prefix, 0) == 0) {
                calls.push_back(std::stoi(line.substr(prefix.size())));
            }
        }
        return calls;
    }

    // The spray at a low intensity: its centre pixel has exactly that alpha, so single stamps
    // are easy to follow. A press off the nail and a move onto it stamps once (no previous
    // point); each further pair of held frames stamps once more.
    void UseFaintSpray(std::uint8_t alpha) {
        manager->GetSprejCetkicu();
        painter->intenzitetAlfe = alpha;
    }

    // Makes the brush a textured one built from image, as the point-brush presets do but
    // untinted, so its mask is the image itself.
    void UseTexturedBrush(std::shared_ptr<Texture2D> image, std::int32_t scale) {
        painter->teksturaCetkice = std::move(image);
        painter->teksturaSaBojenjem = false;
        painter->parametarskaCetkica = false;
        painter->sprejCetkica = false;
        painter->isTackastaPecat = false;
        painter->scaleTex = scale;
        painter->promenjeniParametri = true;
    }
};

} // namespace painting_test
