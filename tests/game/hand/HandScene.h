/*
 * Provides the scene that hand tests run in, plus small helpers for textures, meshes and log
 * messages. The constructor clears shared state, points storage at a temporary folder, builds the
 * objects and runs one frame; the destructor puts the global settings back. In between, a test
 * acts through Press, Release, Tap and RunSave, which step the runtime themselves, and then looks
 * at the public pointers, the log or the files under Data. Much of the state is static, so two
 * scenes must not be alive at once.
 */
#pragma once

// A small design scene built in code: five nails with their own materials under finger
// colliders on layer 12, the hand with its skin and thumbnail camera, the hand camera on its rig,
// the painter and the menu, drawn by the device the test chooses. The data folder is fresh and
// the save counter stands where the first start leaves it (the built-in designs are 0 and 1).

#include "support/TempDir.h"

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/hand/AnimationSaka.h"
#include "game/hand/NokatBase.h"
#include "game/hand/SakaBase.h"
#include "game/menus/MenuManager.h"
#include "game/painting/Farbanje.h"
#include "game/storage/Parser.h"
#include "platform/input/RawInput.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace hand_test {

constexpr int kWidth = 400;
constexpr int kHeight = 240;
// Both blanks are fully transparent but differ in colour, white for paint and black for glitter,
// so a pixel comparison has to use the one that belongs to the texture.
constexpr Color32 kBlankPaint{255, 255, 255, 0};
constexpr Color32 kBlankGlitter{0, 0, 0, 0};
constexpr Color32 kThumbBackground{20, 40, 200, 255};

// Entry i here and entry i in kFingerNames belong to the same finger, thumb first. BuildFinger
// relies on that to hang each nail under its own finger.
inline const std::array<std::string, 5> kNailNames = {"1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ",
                                                      "3MiddleEdgeNAIL_OBJ", "4RingEdgeNAIL_OBJ",
                                                      "5PinkyEdgeNAIL_OBJ"};
inline const std::array<std::string, 5> kFingerNames = {
    "ThumbFinger1_R", "IndexFinger1_R", "MiddleFinger1_R", "RingFinger1_R", "PinkyFinger1_R"};

// Returns a new texture at each call, so two callers never paint into the same one. The pixel list
// must hold size * size entries, for example 65536 for a side of 256.
inline std::shared_ptr<Texture2D> Filled(int size, Color32 fill) {
    auto tex = std::make_shared<Texture2D>(size, size);
    tex->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size * size), fill));
    tex->Apply(false);
    return tex;
}

// Copies the pixels, so a picture taken before a stroke or a save stays as it was and can be
// compared with a later one.
inline std::vector<Color32> PixelsOf(const Texture2D& tex) {
    return {tex.data(), tex.data() + static_cast<std::size_t>(tex.width() * tex.height())};
}

// Matching only the start lets a test name a message without repeating a variable tail such as a
// path.
inline bool HasPrefix(const LogCapture& log, LogType type, const std::string& prefix) {
    for (const std::string& m : log.Messages(type)) {
        if (m.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// A square of the given size in the z = 0 plane, facing a camera that looks along +z.
inline std::shared_ptr<Mesh> Square(float size) {
    auto mesh = std::make_shared<Mesh>("Square");
    // Half the side on each side of the origin: a size of 3 spans -1.5 to 1.5.
    const float h = size * 0.5f;
    mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    // Both triangles run clockwise as seen from negative z, the side the normals point to.
    // Reversing the order would turn the square's front away from the camera.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

// Runs at both ends of a scene's life, so neither an earlier test nor this one leaks state. The
// two globals are set after GameState::Reset so that the reset cannot overwrite them.
inline void ResetHandState() {
    RawInput::Reset();
    GameState::Reset();
    GlobalVariables::isModelNail = true;
    GlobalVariables::nailMode = GlobalEnum::NailMode::Brush;
}

class HandScene {
public:
    // The order matters. State is reset before anything registers itself in SC, the data path and
    // preferences are ready before any component is added, and the runtime has a scene before
    // objects are created. The device is only borrowed by the renderer and must outlive this
    // object.
    explicit HandScene(GraphicsDevice& device) : renderer_(device) {
        ResetHandState();
        Application::SetPersistentDataPath(data_.Path().string());
        PlayerPrefs::Open((data_ / "prefs.sqlite").string());
        PlayerPrefs::SetInt("SaveIndex", 2);
        File::CreateDirectory(Data("Save/XML"));
        File::CreateDirectory(Data("Save/Textures"));
        Screen::SetSize(kWidth, kHeight);
        runtime.CreateScene("FARBANJE scena", 1);
        runtime.SetInputHook([] { RawInput::NewFrame(); });
        renderer_.Install(runtime);
        BuildHand();
        BuildCamera();
        BuildPainter();
        menu = &GameObject::Create("Menu")->AddComponent<MenuManager>();
        SC::menuManager = menu;
        // The first frame runs once everything exists, so components that look for each other at
        // their start find a complete scene.
        runtime.Step();
    }

    // The body runs before the members are destroyed, so the preferences database is closed while
    // its temporary folder still exists.
    ~HandScene() {
        PlayerPrefs::Close();
        ResetHandState();
        Application::SetPersistentDataPath("");
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    HandScene(const HandScene&) = delete;
    HandScene& operator=(const HandScene&) = delete;

    std::string Data(const std::string& relative) const { return (data_ / relative).string(); }

    // The save task from start to its end (four frames), then one more.
    void RunSave() {
        hand->StartSaveDesign();
        for (int i = 0; i < 5; ++i) {
            runtime.Step();
        }
    }

    // Fingers count from 1, the thumb, to 5; zero would become a huge index. The result depends on
    // where the camera stands now, so ask for it again after the camera has moved.
    Vector3 ScreenPointOfFinger(int finger) const {
        const Camera* eye = camera->GetComponent<Camera>();
        const GameObject* object =
            GameObject::Find(kFingerNames[static_cast<std::size_t>(finger - 1)]);
        return eye->WorldToScreenPoint(object->transform().position());
    }

    // Leaves the button down after one frame, so a press can be held over further steps until
    // Release.
    void Press(Vector3 at) {
        RawInput::SetPointerPosition({at.x, at.y});
        RawInput::PressButton(0);
        runtime.Step();
    }

    void Release(Vector3 at) {
        RawInput::SetPointerPosition({at.x, at.y});
        RawInput::ReleaseButton(0);
        runtime.Step();
    }

    // Takes two frames, one with the button going down and one with it coming up, so the scene
    // sees both changes.
    void Tap(Vector3 at) {
        Press(at);
        Release(at);
    }

    // Declared before the runtime, so it is created earlier and destroyed later, and messages from
    // the runtime's whole life are captured.
    LogCapture log;
    Runtime runtime;
    SakaBase* hand = nullptr;
    AnimationSaka* camera = nullptr;
    MenuManager* menu = nullptr;
    Farbanje* painter = nullptr;
    std::array<NokatBase*, 5> nails{};

private:
    void BuildHand() {
        GameObject* holder = GameObject::Create("HolderNoktiMesh");
        for (const char* shape : {"New1", "New8"}) {
            GameObject* model = GameObject::Create(shape, &holder->transform());
            // The meshes have no geometry, only a name. That is enough to tell which shape a nail
            // has been given.
            model->AddComponent<MeshFilter>().sharedMesh = std::make_shared<Mesh>(shape);
        }
        GameObject* thumb = GameObject::Create("ThumbCamera");
        thumb->transform().SetPosition({0, 0, -10});
        Camera& thumbCamera = thumb->AddComponent<Camera>();
        // A solid fill gives each pixel not covered by an object a known colour, which is easy to
        // tell from the white skin.
        thumbCamera.clearFlags = CameraClearFlags::SolidColor;
        thumbCamera.backgroundColor = Color(kThumbBackground);
        // The skin: a square that fills the middle of the thumbnail camera's view.
        GameObject* skin = GameObject::Create("femaleHand");
        skin->AddComponent<MeshFilter>().sharedMesh = Square(3.0f);
        auto skinMaterial = std::make_shared<Material>("UnlitColor");
        skinMaterial->SetColor(Color::white()); // SetBojaKoze tints it
        skin->AddComponent<MeshRenderer>().SetSharedMaterial(skinMaterial);
        skin->AddComponent<BoxCollider>().size = {3, 3, 0.1f};
        // Added after the mesh, the material and the collider, so SakaBase finds them on its own
        // object from the start.
        hand = &skin->AddComponent<SakaBase>();
        for (std::size_t i = 0; i < kNailNames.size(); ++i) {
            BuildFinger(i);
        }
    }

    void BuildFinger(std::size_t i) {
        // Far to the side of the thumbnail's view, in front of the hand camera's start.
        GameObject* finger = GameObject::Create(kFingerNames[i]);
        finger->SetLayer(AnimationSaka::kFingerLayer);
        // The five fingers stand at x = -6, -3, 0, 3 and 6. Their boxes are 2 wide, which leaves a
        // gap of 1, so a tap at a finger's centre cannot hit its neighbour.
        finger->transform().SetPosition({static_cast<float>(i) * 3.0f - 6.0f, 40, 0});
        finger->AddComponent<BoxCollider>().size = {2, 2, 2};
        GameObject* nail = GameObject::Create(kNailNames[i], &finger->transform());
        // Each nail gets a material of its own; with a shared one, painting a nail would show on
        // all five.
        nail->AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>("Nail"));
        nails[i] = &nail->AddComponent<NokatBase>();
        GameObject* shapes = GameObject::Create("Shapes", &nail->transform());
        // The children carry the same names as the models under HolderNoktiMesh, so a shape's name
        // leads to both its mesh and its place on the nail.
        GameObject::Create("New1", &shapes->transform());
        GameObject::Create("New8", &shapes->transform())->AddComponent<BoxCollider>();
        // Each nail gets its own pair of textures, in the same sizes as the painter's: 512 for
        // paint and 256 for glitter.
        nails[i]->SetTexCrtanje(Filled(512, kBlankPaint));
        nails[i]->SetTexMaskaSljokice(Filled(256, kBlankGlitter));
    }

    void BuildCamera() {
        GameObject* rig = GameObject::Create("GlavnaKamera holder");
        // The camera starts 20 units in front of the fingers at their height. With a 27 degree
        // view it sees about 4.8 units up and down and, at 400 by 240, about 8 to each side, so
        // the outer fingers at 6 are in the picture.
        rig->transform().SetPosition({0, 40, -20});
        GameObject* cameraObject = GameObject::Create("Main Camera", &rig->transform());
        Camera& eye = cameraObject->AddComponent<Camera>();
        eye.fieldOfView = 27.0f;
        eye.cullingMask = 0; // only taps matter here, not its pictures
        camera = &cameraObject->AddComponent<AnimationSaka>();
    }

    void BuildPainter() {
        GameObject* holder = GameObject::Create("ScriptsHolder");
        painter = &holder->AddComponent<Farbanje>();
        // The painter works on textures separate from those of the nails, so painting alone does
        // not change what a nail holds.
        painter->teksturaFarbe = Filled(512, kBlankPaint);
        painter->teksturaFarbeMaskaSljokice = Filled(256, kBlankGlitter);
        SC::farbanje = painter;
    }

    TempDir data_;
    SceneRenderer renderer_;
};

} // namespace hand_test
