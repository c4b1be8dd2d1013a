#include "game/decorations/StikerManager.h"

#include "game/core/CirkonItem.h"
#include "game/core/StikerItem.h"
#include "game/decorations/Cirkon.h"
#include "game/decorations/Stiker.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

// Filled in with the sticker and rhinestone instances.
GameObject* StikerManager::AddSticker(const StikerItem&) {
    return nullptr;
}
GameObject* StikerManager::AddCirkon(const CirkonItem&) {
    return nullptr;
}
GameObject* StikerManager::AddSticker(Stiker&) {
    return nullptr;
}
GameObject* StikerManager::AddCirkon(Cirkon&) {
    return nullptr;
}
GameObject* StikerManager::AddSticker(const StikerItem&, Transform&) {
    return nullptr;
}
GameObject* StikerManager::AddCirkon(const CirkonItem&, Transform&) {
    return nullptr;
}
void StikerManager::Clear() {}
void StikerManager::Clear(GameObject&) {}
void StikerManager::ClearAll() {}
bool StikerManager::HaveCirkonStiker() const {
    return false;
}
void StikerManager::Fields(FieldVisitor& visitor) {
    visitor.Field("stiker", stiker);
    visitor.Field("cirkon", cirkon);
}
void StikerManager::Awake() {}
void StikerManager::Start() {}
