#include "game/decorations/Jewel.h"

#include "game/core/JewelItem.h"

// Filled in with the rings.
void Jewel::SetJewel(const std::shared_ptr<JewelItem>&) {}
std::shared_ptr<JewelItem> Jewel::GetJewel() const {
    return nullptr;
}
void Jewel::RemoveJewel() {}
void Jewel::StartEvent() {}
void Jewel::Fields(FieldVisitor&) {}
void Jewel::Awake() {}
