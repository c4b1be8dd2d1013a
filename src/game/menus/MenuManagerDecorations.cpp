#include "game/menus/MenuManager.h"

// Filled in with the decoration command bars and the ring markers.
void MenuManager::Place() {}
void MenuManager::ShowHolderJewelComand(bool) {}
void MenuManager::SetRingToFinger(std::int32_t) {}
void MenuManager::ShowJewelEditCommandHolder(GameObject*) {}
void MenuManager::ShowStickerEditCommandHolder(GameObject*) {}
void MenuManager::SetJewelEditComandHolder(Vector3) {}
void MenuManager::SetStikerComandHolder(Vector3) {}
void MenuManager::RotateStickerClickDown() {}
void MenuManager::RotateStickerClickUp() {}
void MenuManager::ScaleStickerClickDown() {}
void MenuManager::ScaleStickerClickUp() {}
void MenuManager::RemoveSticker() {}
void MenuManager::CopySticker() {}
void MenuManager::RemoveJewel() {}
