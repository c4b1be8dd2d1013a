/*
 * Shows or hides a ring and its stone in one slot by changing the meshes, materials and enabled
 * state of two child renderers. SetJewel stores the record, dresses the ring, passes the stone to
 * ShowGem and then reports the slot to Jewelovanje. RemoveJewel only disables the renderers, so
 * GetJewel judges by the ring renderer and not by the stored record.
 */
#include "game/decorations/Jewel.h"

#include "game/core/JewelItem.h"
#include "game/core/SC.h"
#include "game/decorations/Jewelovanje.h"
#include "platform/anim/Animation.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/ResourceMaterials.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <string>
#include <vector>

namespace {

constexpr std::string_view kRingsMesh = "RingsMesh";
constexpr std::string_view kRhinestonesMesh = "RhinestonesMesh";
constexpr std::string_view kBaseColor = "_BaseColor";

// The mesh of the library child named name, or null (logged) when the library lacks it.
std::shared_ptr<Mesh> LibraryMesh(const GameObject* library, std::string_view libraryName,
                                  const std::optional<std::string>& name) {
    // A missing library, an absent name and an unknown child all end as a null child, so they
    // share the one warning below.
    const Transform* child =
        library != nullptr && name ? library->transform().Find(*name) : nullptr;
    const MeshFilter* filter =
        child != nullptr ? child->gameObject().GetComponent<MeshFilter>() : nullptr;
    if (filter == nullptr || !filter->sharedMesh) {
        Debug::LogWarning("Jewel: no mesh '" + name.value_or("") + "' in " +
                          std::string(libraryName));
        return nullptr;
    }
    return filter->sharedMesh;
}

void SetChildMesh(const Renderer& renderer, std::shared_ptr<Mesh> mesh) {
    // A failed lookup arrives here as null and leaves the previous mesh in place.
    if (mesh) {
        if (auto* filter = renderer.gameObject().GetComponent<MeshFilter>()) {
            filter->sharedMesh = std::move(mesh);
        }
    }
}

} // namespace

void Jewel::Fields(FieldVisitor& visitor) {
    visitor.Field("ringsMesh", ringsMesh);
}

void Jewel::RegisterMethods(MethodRegistry<Jewel>& r) {
    r.Method("RemoveJewel", &Jewel::RemoveJewel);
    r.Method("StartEvent", &Jewel::StartEvent);
}

void Jewel::Awake() {
    // Every finger slot starts hidden; the item list's preview (no box) keeps what it shows.
    if (GetComponent<BoxCollider>() != nullptr) {
        RemoveJewel();
    }
    // A library already assigned through the field wins; the search by name is only a fallback,
    // repeated in SetJewel if it finds nothing here.
    if (!ringsMesh) {
        ringsMesh = GameObject::Find(kRingsMesh);
    }
}

Renderer* Jewel::ChildRenderer(std::string_view child) const {
    const Transform* t = transform().Find(child);
    return t != nullptr ? t->gameObject().GetComponent<Renderer>() : nullptr;
}

void Jewel::SetJewel(const std::shared_ptr<JewelItem>& data) {
    if (!data) {
        Debug::LogWarning("Jewel: no ring record for '" + gameObject().name + "'");
        return;
    }
    dataItem = data;
    std::vector<std::shared_ptr<Material>> materials;
    for (const auto* name :
         {&data->materialDragulj0, &data->materialDragulj1, &data->materialDragulj2}) {
        // An absent name still adds an entry, so the list has three places and the later materials
        // keep their index.
        materials.push_back(Resources::Load<Material>("Material/" + name->value_or("")));
    }
    if (!ringsMesh) {
        ringsMesh = GameObject::Find(kRingsMesh);
    }
    if (Renderer* ring = ChildRenderer(kRingChild)) {
        SetChildMesh(*ring, LibraryMesh(ringsMesh.get(), kRingsMesh, data->mesh));
        ring->materials = std::move(materials);
        ring->SetEnabled(true);
    } else {
        Debug::LogError("Jewel: '" + gameObject().name + "' has no " + std::string(kRingChild));
    }
    // Runs even when the ring child is missing, because the stone has its own renderer.
    ShowGem(*data);
    if (SC::jewelovanje) {
        // Showing a ring also makes this slot the active one, so the edit bar and the remove
        // command then apply to it.
        SC::jewelovanje->ShowJewelEditCommandHolder(&gameObject());
    }
}

void Jewel::ShowGem(const JewelItem& data) {
    Renderer* gem = ChildRenderer(kGemChild);
    if (gem == nullptr) {
        return;
    }
    // An empty list must switch the renderer off, or the stone of the ring shown before would stay
    // visible.
    gem->SetEnabled(!data.listCirkon.empty());
    if (data.listCirkon.empty() || !data.listCirkon.front()) {
        return;
    }
    // Only the first stone of the list is drawn; further entries have no effect here.
    const CirkonItem& stone = *data.listCirkon.front();
    SetChildMesh(*gem,
                 LibraryMesh(GameObject::Find(kRhinestonesMesh), kRhinestonesMesh, stone.mesh));
    if (const std::shared_ptr<Material> material = gem->material()) {
        material->SetColor(kBaseColor, stone.baseColor);
    }
    // The stone pops in; the clip scales the unit-scale gem child, never the slot.
    if (auto* clips = GetComponent<Animation>(); clips != nullptr && clips->GetState(kAppearClip)) {
        clips->Play(kAppearClip);
    }
}

std::shared_ptr<JewelItem> Jewel::GetJewel() const {
    const Renderer* ring = ChildRenderer(kRingChild);
    // dataItem outlives RemoveJewel, so returning it without the enabled check would report a
    // hidden ring as shown.
    return ring != nullptr && ring->enabled() ? dataItem : nullptr;
}

void Jewel::RemoveJewel() {
    Debug::Log("RemoveJewel " + gameObject().name);
    // The objects, their meshes and the record stay, and a later SetJewel enables the renderers
    // again.
    for (std::string_view child : {kRingChild, kGemChild}) {
        if (Renderer* r = ChildRenderer(child)) {
            r->SetEnabled(false);
        }
    }
}

void Jewel::StartEvent() {
    auto* clips = GetComponent<Animation>();
    if (clips == nullptr) {
        return;
    }
    const AnimationState* appear = clips->GetState(kAppearClip);
    // The appear clip's event matters only in reverse: a speed of exactly -1 moves on to the idle
    // clip.
    if (appear != nullptr && appear->speed == -1.0f) {
        clips->Play(kIdleClip);
    }
}
