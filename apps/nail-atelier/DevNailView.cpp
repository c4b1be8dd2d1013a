/*
 * Lets a mouse press pick the nail that the painter works on, and shows the painter's textures on
 * the nail quads. Awake puts the game's shared flags into brush painting on the hand. On a press,
 * Update casts a ray from the pointer, turns the quad it hits into an index and passes that to
 * ChooseNail; LateUpdate hands the painter's textures to the quads' materials. One index serves
 * both lists, so nails and the painter's listTexture must keep the same order.
 */
#include "DevNailView.h"

#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/SC.h"
#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "platform/log/Debug.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Transform.h"

#include <string>

void DevNailView::Fields(FieldVisitor& visitor) {
    visitor.Field("painter", painter);
    visitor.Field("manager", manager);
    visitor.Field("nails", nails);
}

void DevNailView::Awake() {
    GlobalVariables::isModelNail = true;
    GlobalVariables::nailMode = GlobalEnum::NailMode::Brush;
    GlobalVariables::clickedOnGUI = false;
    SC::farbanje = painter.get();
    SC::farbanjeManager = manager.get();
}

void DevNailView::RegisterMethods(MethodRegistry<DevNailView>& r) {
    r.Method("ChooseNail", &DevNailView::ChooseNail);
}

// The limit is the painter's texture list, not the quads. A refused index leaves chosen_ as it
// was, so a later press on that quad tries again.
void DevNailView::ChooseNail(int index) {
    Farbanje* p = painter.get();
    if (p == nullptr || index < 0 || index >= static_cast<int>(p->listTexture.size())) {
        Debug::LogError("DevNailView: no nail " + std::to_string(index) + " to paint");
        return;
    }
    p->SetNokatZaFrabanje(index);
    chosen_ = index;
}

int DevNailView::NailUnderPointer() const {
    const Farbanje* p = painter.get();
    const Camera* camera = p != nullptr ? p->kamera.get() : nullptr;
    if (camera == nullptr) {
        return -1;
    }
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit,
                          Farbanje::kRayLength, Farbanje::kNailLayerMask)) {
        return -1;
    }
    for (std::size_t i = 0; i < nails.size(); ++i) {
        const Renderer* nail = nails[i].get();
        // Compares object identity, so the collider must sit on the same object as the renderer.
        if (nail != nullptr && hit.transform() == &nail->transform()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DevNailView::Update() {
    const bool painting = GlobalVariables::nailMode == GlobalEnum::NailMode::Brush ||
                          GlobalVariables::nailMode == GlobalEnum::NailMode::Stencil;
    // Reacts to the press and not to a held button, so a stroke dragged onto another quad does not
    // switch nails.
    if (!painting || GlobalVariables::clickedOnGUI || !Input::GetMouseButtonDown(0)) {
        return;
    }
    const int under = NailUnderPointer();
    if (under >= 0 && under != chosen_) {
        ChooseNail(under);
    }
}

void DevNailView::LateUpdate() {
    const Farbanje* p = painter.get();
    if (p == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < nails.size() && i < p->listTexture.size(); ++i) {
        Renderer* nail = nails[i].get();
        if (nail == nullptr) {
            continue;
        }
        const std::shared_ptr<Material> material = nail->material();
        // Compares texture objects, not pixels: a replaced texture is handed over, while an
        // unchanged one costs nothing.
        if (material && material->mainTexture() != p->listTexture[i]) {
            material->SetMainTexture(p->listTexture[i]);
        }
    }
}
