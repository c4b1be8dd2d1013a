/*
 * Dresses a placed rhinestone from its shared record and reads its placement back. SetCirkon
 * applies mesh and colour; SetCirkonXML does the same and then restores the stored transform.
 * GetDataItem goes the other way, writing the live local transform into the record that it hands
 * out.
 */
#include "game/decorations/Cirkon.h"

#include "game/core/CirkonItem.h"
#include "platform/anim/Animation.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {

// The gem mesh named meshName in the scene's rhinestone mesh library, or null (logged).
std::shared_ptr<Mesh> LibraryMesh(const std::string& meshName) {
    const GameObject* library = GameObject::Find("RhinestonesMesh");
    const Transform* child = library != nullptr ? library->transform().Find(meshName) : nullptr;
    const MeshFilter* filter =
        child != nullptr ? child->gameObject().GetComponent<MeshFilter>() : nullptr;
    if (filter == nullptr || !filter->sharedMesh) {
        Debug::LogError("Cirkon: no rhinestone mesh '" + meshName + "' in RhinestonesMesh");
        return nullptr;
    }
    return filter->sharedMesh;
}

} // namespace

void Cirkon::SetCirkon(const std::shared_ptr<CirkonItem>& data) {
    if (!data) {
        Debug::LogError("Cirkon: no rhinestone record");
        return;
    }
    dataItem = data;
    if (data->mesh) {
        MeshFilter* filter = gameObject().GetComponentInChildren<MeshFilter>(true);
        // The mesh is swapped only if both the library lookup and the child filter succeed;
        // otherwise the gem keeps the mesh it has, and the colour is still applied.
        if (auto mesh = LibraryMesh(*data->mesh); mesh && filter != nullptr) {
            filter->sharedMesh = std::move(mesh);
        }
    }
    Renderer* renderer = gameObject().GetComponentInChildren<Renderer>(true);
    if (auto material = renderer != nullptr ? renderer->material() : nullptr) {
        material->SetColor(kColorSlot, data->baseColor);
    }
}

void Cirkon::SetCirkonXML(const std::shared_ptr<CirkonItem>& data) {
    // Logs a null record itself, so the check below only has to leave the transform untouched.
    SetCirkon(data);
    if (!data) {
        return;
    }
    Transform& t = transform();
    t.SetLocalScale(data->localScale);
    t.SetLocalEulerAngles(data->localRotation);
    t.SetLocalPosition(data->localPosition);
}

std::shared_ptr<CirkonItem> Cirkon::GetDataItem() {
    // A stone that was never given a record gets a default one here, so the result is never null.
    if (!dataItem) {
        dataItem = std::make_shared<CirkonItem>();
    }
    const Transform& t = transform();
    dataItem->localPosition = t.localPosition();
    dataItem->localRotation = t.localEulerAngles();
    dataItem->localScale = t.localScale();
    return dataItem;
}

void Cirkon::StartEvent() {
    Animation* animation = GetComponent<Animation>();
    AnimationState* appear = animation != nullptr ? animation->GetState(kAppearClip) : nullptr;
    // The exact comparison means that only a state speed of -1 starts the idle clip; at speed 1
    // the event does nothing.
    if (appear != nullptr && appear->speed == -1.0f) {
        animation->Play(kIdleClip);
    }
}

void Cirkon::Fields(FieldVisitor&) {}

void Cirkon::RegisterMethods(MethodRegistry<Cirkon>& r) {
    r.Method("StartEvent", &Cirkon::StartEvent);
}
