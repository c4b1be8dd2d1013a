#include "game/decorations/Jewelovanje.h"

#include "platform/render/Camera.h"
#include "platform/scene/FieldVisitor.h"

// Filled in with the rings.
void Jewelovanje::ShowJewelEditCommandHolder(GameObject*) {}
void Jewelovanje::RemoveJewel() {}
GameObject* Jewelovanje::PronadjiJewel(Vector3) const {
    return nullptr;
}
GameObject* Jewelovanje::activeJewel() const {
    return nullptr;
}
void Jewelovanje::Fields(FieldVisitor& visitor) {
    visitor.Field("kameraNail", kameraNail);
    visitor.Field("kameraFoot", kameraFoot);
}
void Jewelovanje::RegisterMethods(MethodRegistry<Jewelovanje>&) {}
void Jewelovanje::Awake() {}
void Jewelovanje::Update() {}
