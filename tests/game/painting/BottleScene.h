/*
 * Sets up a small design scene in memory, without scene files, for tests of the bottles and
 * brushes. The constructor resets the game state and builds the mesh libraries, then the optional
 * interface, and last the managers, which take over the brush buttons that the interface step
 * stored. Tests work through the public pointers and read results with the two static helpers. The
 * nail mode, the game state and the SC pointers are shared by the whole process, so only one
 * instance should be alive at a time.
 */
#pragma once

// The parts of the design scene that the polish touches, built in code: the mesh libraries
// ("All Polishes2" with each brand's glass and polish, the caps "poklopac_1" ... "_11"), the two
// panel bottles under "Canvas" with their "IsOpen" animators, the brush buttons with their
// "Color" images, and "ScriptsHolder" with the painter and FarbanjeManager.

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "game/storage/Parser.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/ActivationBatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace painting_test {

// The three parts of a panel bottle.
struct Bottle {
    // The scene owns these objects. They all stay null when the scene is built without its canvas.
    GameObject* root = nullptr;
    GameObject* polish = nullptr;
    GameObject* glass = nullptr;
    GameObject* cap = nullptr;
    Animator* animator = nullptr;
};

// Pairs a group in the library with the stem of its mesh names. They are the same except for the
// two JuniperPolish groups, which share the stem "L", so a mesh name alone does not tell those two
// apart.
inline const std::vector<std::pair<std::string, std::string>>& BrandMeshes() {
    static const std::vector<std::pair<std::string, std::string>> brands = {
        {"Amberlyn", "Amberlyn"}, {"Bellweth", "Bellweth"}, {"Corvina", "Corvina"},
        {"Dunmore", "Dunmore"},   {"Elsmere", "Elsmere"},   {"Fenwick", "Fenwick"},
        {"Galloway", "Galloway"}, {"Harwell", "Harwell"},   {"Islay", "Islay"},
        {"JuniperPolish_1", "L"}, {"JuniperPolish_2", "L"}};
    return brands;
}

class BottleScene {
public:
    // Declared first, so it is in place before the runtime and the scene are made.
    LogCapture setupLog;
    Runtime runtime;
    // Initialised from runtime, so it must stay declared after it. The reference is good only as
    // long as the runtime.
    Scene& scene = runtime.CreateScene("FARBANJE scena", 1);
    Bottle coloring;
    Bottle ombre;
    std::array<GameObject*, 4> brushButtons{}; // large, medium, small, spray
    Farbanje* painter = nullptr;
    FarbanjeManager* manager = nullptr;
    // Both panel bottles use this one object for their glass, so a change made to it through one
    // bottle shows on the other.
    std::shared_ptr<Material> glassMaterial = std::make_shared<Material>("Glass");

    // withCanvas false leaves out the interface, as a scene without the colouring panel.
    explicit BottleScene(bool withCanvas = true) {
        GameState::Reset();
        // Set after the reset, so that brush mode is in force when the managers wake in
        // BuildManagers.
        GlobalVariables::nailMode = GlobalEnum::NailMode::Brush;
        BuildLibraries();
        // Without the canvas the brush buttons stay null, and BuildManagers hands those nulls to
        // the manager.
        if (withCanvas) {
            BuildCanvas();
        }
        BuildManagers();
    }
    // Runs before the members are destroyed, so the scene is still there during the reset.
    ~BottleScene() { GameState::Reset(); }

    static std::string MeshName(const GameObject* part) {
        const auto* filter = part->GetComponent<MeshFilter>();
        // A part without a filter and a filter without a mesh both give "(none)", so a failed
        // comparison still prints something readable.
        return filter && filter->sharedMesh ? filter->sharedMesh->name : "(none)";
    }
    static Color ColorOf(const GameObject* button) {
        // Works only for buttons that have a "Color" child with an Image, as BuildCanvas makes
        // them; neither step is checked.
        return button->transform().Find("Color")->gameObject().GetComponent<Image>()->color;
    }

private:
    static void WithMesh(GameObject* go, const std::string& mesh) {
        go->AddComponent<MeshFilter>().sharedMesh = std::make_shared<Mesh>(mesh);
    }

    static void BuildLibraries() {
        GameObject* library = GameObject::Create("All Polishes2");
        for (const auto& [key, stem] : BrandMeshes()) {
            Transform* brand = library->transform().Find(key);
            // A key that came up twice would add its meshes to the existing group instead of
            // making a second one of the same name.
            if (brand == nullptr) {
                brand = &GameObject::Create(key, &library->transform())->transform();
            }
            // The object and its mesh get the same name: the key "JuniperPolish_2" with stem "L"
            // gives "LStaklo" and "LLak". That lets MeshName show which library part a bottle has
            // taken.
            WithMesh(GameObject::Create(stem + "Staklo", brand), stem + "Staklo");
            WithMesh(GameObject::Create(stem + "Lak", brand), stem + "Lak");
        }
        // The caps stand at the root of the scene, not under "All Polishes2".
        for (int n = 1; n <= 11; ++n) {
            const std::string name = "poklopac_" + std::to_string(n);
            WithMesh(GameObject::Create(name), name);
        }
    }

    Bottle BuildBottle(Transform* panel) {
        GameObject* lak = GameObject::Create("Lak", panel);
        Bottle b;
        b.root = GameObject::Create("HolderLak", &lak->transform());
        auto controller = std::make_shared<AnimatorController>();
        // The controller has just enough to accept "IsOpen": one Bool parameter and a single idle
        // state without transitions, so a test can read the value back with no animation taking
        // part.
        controller->parameters.push_back({"IsOpen", AnimatorParameterType::Bool});
        AnimatorLayer base;
        base.name = "Base";
        base.states.emplace_back().name = "Idle";
        // The layer is copied here, so its name and state must be complete by now.
        controller->layers.push_back(base);
        b.animator = &b.root->AddComponent<Animator>();
        b.animator->runtimeAnimatorController = controller;
        GameObject* group = GameObject::Create("Fenwick", &b.root->transform());
        b.polish = GameObject::Create("FenwickLak", &group->transform());
        b.glass = GameObject::Create("FenwickStaklo", &group->transform());
        b.cap = GameObject::Create("poklopac", &group->transform());
        for (GameObject* part : {b.polish, b.glass, b.cap}) {
            // This name matches no library mesh, so a swap of the mesh always shows in MeshName.
            WithMesh(part, "Fenwick mesh");
            part->AddComponent<MeshRenderer>().SetSharedMaterial(
                std::make_shared<Material>(part == b.glass ? "Glass" : "Polish"));
        }
        // The loop gave each part a material of its own; the glass now gets the shared one
        // instead.
        b.glass->GetComponent<MeshRenderer>()->SetSharedMaterial(glassMaterial);
        return b;
    }

    void BuildCanvas() {
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* coloringMenu = GameObject::Create("ColoringMenu", &canvas->transform());
        GameObject* ombreMenu = GameObject::Create("OmbreMenu", &canvas->transform());
        coloring = BuildBottle(&coloringMenu->transform());
        ombre = BuildBottle(&ombreMenu->transform());
        // Brush_5, _2, _1 and _4 are the large, medium, small and spray buttons.
        const int order[] = {5, 2, 1, 4};
        for (int i = 1; i <= 5; ++i) {
            GameObject* button =
                GameObject::Create("Brush_" + std::to_string(i), &coloringMenu->transform());
            GameObject::Create("Color", &button->transform())->AddComponent<Image>();
            for (int k = 0; k < 4; ++k) {
                // The position in the order is the slot in brushButtons: Brush_5 goes to slot 0
                // and Brush_4 to slot 3. Brush_3 matches no slot, so it is in the scene but is not
                // given to the manager.
                if (order[k] == i) {
                    brushButtons[static_cast<std::size_t>(k)] = button;
                }
            }
        }
    }

    void BuildManagers() {
        // The batch lasts until the end of the function, so the SC pointers set below are in place
        // by then as well.
        ActivationBatch batch; // Awake sees the fields set here
        GameObject* holder = GameObject::Create("ScriptsHolder");
        painter = &holder->AddComponent<Farbanje>();
        painter->teksturaFarbe = std::make_shared<Texture2D>(512, 512);
        painter->teksturaFarbeMaskaSljokice = std::make_shared<Texture2D>(256, 256);
        manager = &holder->AddComponent<FarbanjeManager>();
        manager->cetkicaLarge = brushButtons[0];
        manager->cetkicaMedium = brushButtons[1];
        manager->cetkicaSmall = brushButtons[2];
        manager->cetkicaSprej = brushButtons[3];
        SC::farbanje = painter;
        SC::farbanjeManager = manager;
    }
};

} // namespace painting_test
