/*
 * Builds a small scene in which sticker and rhinestone code can be tested against simple shapes.
 * The constructor resets the static input and game state, creates the camera, nails, templates and
 * managers, registers the managers in SC and runs one frame. A test then takes a point from
 * OnNail, turns it into a screen point with ScreenOf and advances time with Frame. Input, game
 * state, screen size and the SC entries are shared by the whole process, so two of these scenes
 * must not be alive at once.
 */
#pragma once

#include "game/core/CirkonItem.h"
#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/core/StikerItem.h"
#include "game/decorations/Cirkon.h"
#include "game/decorations/LastRotation.h"
#include "game/decorations/StickerDecal.h"
#include "game/decorations/Stiker.h"
#include "game/decorations/StikerManager.h"
#include "game/decorations/Stikerovanje.h"
#include "game/hand/NokatBase.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationFiles.h"
#include "platform/input/RawInput.h"
#include "platform/io/Application.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <string>

// Two nails as spheres of radius kRadius (the index finger's at the origin, the middle finger's
// beside it) on the nail-surface layer, seen by the editor camera from 10 units in front, with
// the sticker and rhinestone templates and both managers. The hand's or the foot's names.
class DecorationScene {
public:
    // The nail centres are 4 units apart, which leaves a gap of 4 - 2 * 1.5 = 1 unit between the
    // spheres.
    static constexpr float kRadius = 1.5f;
    static constexpr int kNailSurfaceLayer = 9;
    static constexpr int kPickLayer = 10;

    explicit DecorationScene(bool hand, int width = 1080, int height = 1920) {
        RawInput::Reset();
        GameState::Reset();
        Application::SetAssetsPath(NA_ASSET_DIR);
        // Set after the reset, so that the reset cannot undo the choice of model.
        GlobalVariables::isModelNail = hand;
        Screen::SetSize(width, height);
        runtime.CreateScene("FARBANJE scena", 1);
        // Ties the input frame to the runtime's step, so a test does not have to call NewFrame
        // itself.
        runtime.SetInputHook([] { RawInput::NewFrame(); });

        GameObject* rig = GameObject::Create(hand ? "GlavnaKamera holder" : "HolderCamera");
        GameObject* cameraObject =
            GameObject::Create(hand ? "Main Camera" : "SceneCamera", &rig->transform());
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = &cameraObject->AddComponent<Camera>();
        // The aspect comes from the same width and height as the screen, 1080 / 1920 = 0.5625 by
        // default, so projected points match pointer positions.
        camera->SetAspect(static_cast<float>(width) / static_cast<float>(height));

        nail = Nail(hand, 2, {0, 0, 0});
        otherNail = Nail(hand, 3, {4, 0, 0});
        // Starts with the index finger as the last one pressed, which is the nail at the origin.
        ParserPlacement::lastPrstPresed = 2;

        GameObject* stikerTemplate = GameObject::Create("Stiker");
        stikerTemplate->SetLayer(kPickLayer);
        stikerTemplate->AddComponent<MeshFilter>().sharedMesh = PrimitiveMeshes::Quad();
        stikerTemplate->AddComponent<MeshRenderer>().materials.push_back(
            std::make_shared<Material>("Sticker"));
        stikerTemplate->AddComponent<BoxCollider>().size = {1, 1, 0.05f};
        stikerTemplate->AddComponent<Stiker>();
        stikerTemplate->AddComponent<LastRotation>();
        stikerTemplate->AddComponent<StickerDecal>();

        GameObject* cirkonTemplate = GameObject::Create("Rhinestone");
        cirkonTemplate->SetLayer(kPickLayer);
        cirkonTemplate->transform().SetLocalScale({0.24f, 0.24f, 0.24f});
        // The box is in local units under a scale of 0.24, so in the world it is about 0.26 wide
        // and 0.17 deep.
        cirkonTemplate->AddComponent<BoxCollider>().size = {1.1f, 1.1f, 0.7f};
        Animation& clips = cirkonTemplate->AddComponent<Animation>();
        clips.playAutomatically = false;
        clips.clips = {AnimationFiles::LoadClip("Animations/Gems/GemAppear"),
                       AnimationFiles::LoadClip("Animations/Gems/GemIdle")};
        cirkonTemplate->AddComponent<Cirkon>();
        cirkonTemplate->AddComponent<LastRotation>();
        // The mesh sits on a child, while the collider, the clips and the scripts are on the
        // template itself.
        GameObject* gem = GameObject::Create("Gem", &cirkonTemplate->transform());
        gem->AddComponent<MeshFilter>().sharedMesh = PrimitiveMeshes::Cube();
        gem->AddComponent<MeshRenderer>().materials.push_back(std::make_shared<Material>("Gem"));

        GameObject* holder = GameObject::Create("ScriptsHolder");
        manager = &holder->AddComponent<StikerManager>();
        manager->stiker = stikerTemplate;
        manager->cirkon = cirkonTemplate;
        // Only the camera field of the chosen model is filled in; the other one keeps its default.
        manipulation = &holder->AddComponent<Stikerovanje>();
        (hand ? manipulation->kameraNail : manipulation->kameraFoot) = camera;
        // Registered before the first frame, so code that runs in that frame can already reach
        // both managers through SC.
        SC::stikerManager = manager;
        SC::stikerovanje = manipulation;
        Frame();
    }
    // This body runs before the members are destroyed, so the static state is reset while the
    // runtime still exists.
    ~DecorationScene() {
        RawInput::Reset();
        GameState::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Application::SetAssetsPath("");
    }
    // The raw pointers refer to objects of this scene, and a second destructor would reset the
    // shared state again, so copying is ruled out.
    DecorationScene(const DecorationScene&) = delete;
    DecorationScene& operator=(const DecorationScene&) = delete;

    void Frame() { runtime.Step(); }

    // The screen point of a world point.
    Vector3 ScreenOf(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        // The depth is dropped, because a pointer position has only x and y.
        s.z = 0;
        return s;
    }
    // The point of the index nail's sphere facing the camera in direction (x, y, -z).
    static Vector3 OnNail(float x, float y) {
        // The minus sign picks the half of the sphere nearest the camera: OnNail(0.9, 0) gives z =
        // -1.2. The sum x * x + y * y must not exceed 2.25, or the root is not a number.
        const float z = -std::sqrt(kRadius * kRadius - x * x - y * y);
        return {x, y, z};
    }

    static StikerItem StickerRecord(int x = 2, int y = 0) {
        StikerItem item;
        item.idStiker = "s1";
        item.materialTextura = "StickerAtlas";
        item.texOffsetX = x;
        item.texOffsetY = y;
        item.price = 5;
        return item;
    }
    static CirkonItem CirkonRecord() {
        CirkonItem item;
        item.idCirkon = "c1";
        item.price = 3;
        item.baseColor = {0.9f, 0.1f, 0.2f, 1.0f};
        return item;
    }

    // The child must exist, since the result of Find is dereferenced unchecked; Nail creates
    // "StikerHolder" and "CirkonHolder".
    Transform& Holder(GameObject* n, const char* name) const { return *n->transform().Find(name); }

    // The pointers below own nothing and are valid only as long as this runtime keeps their
    // objects.
    Runtime runtime;
    Camera* camera = nullptr;
    GameObject* nail = nullptr;
    GameObject* otherNail = nullptr;
    StikerManager* manager = nullptr;
    Stikerovanje* manipulation = nullptr;

private:
    // The index counts fingers from 1, so entry 0 of both tables is an empty filler and 3 is the
    // highest index allowed. On the hand the nail object carries the finger's name; on the foot it
    // is called "Mesh" and its parent carries the toe's name.
    static GameObject* Nail(bool hand, int index, Vector3 at) {
        static const char* const kHand[] = {"", "1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ",
                                            "3MiddleEdgeNAIL_OBJ"};
        static const char* const kToe[] = {"", "Leg_Toe_Thumb02_R", "Leg_Toe_Index02_R",
                                           "Leg_Toe_Middle02_R"};
        GameObject* finger =
            GameObject::Create(hand ? "Finger" + std::to_string(index) : std::string(kToe[index]));
        finger->transform().SetPosition(at);
        GameObject* n = GameObject::Create(hand ? kHand[index] : "Mesh", &finger->transform());
        n->SetLayer(kNailSurfaceLayer);
        n->AddComponent<MeshCollider>().sharedMesh = PrimitiveMeshes::Sphere(64, kRadius);
        n->AddComponent<NokatBase>();
        GameObject::Create("StikerHolder", &n->transform());
        GameObject::Create("CirkonHolder", &n->transform());
        return n;
    }
};
