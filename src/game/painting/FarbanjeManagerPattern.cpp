/*
 * Applies the pattern shown on a list card to the nail painting. The overload taking a name finds
 * the object and passes it to the other, which reads picture and tint from its Mask/Image child
 * and the cell from the ScrollItem on its parent. SC::farbanje then does the blending.
 */
#include "game/core/PaternItem.h"
#include "game/core/SC.h"
#include "game/menus/ScrollItem.h"
#include "game/painting/Farbanje.h"
#include "game/painting/FarbanjeManager.h"
#include "platform/log/Debug.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

void FarbanjeManager::SetPatern(const std::string& paternName) {
    GameObject* pattern = GameObject::Find(paternName);
    if (pattern == nullptr) {
        Debug::LogWarning("SetPatern: no pattern object \"" + paternName + "\"");
        return;
    }
    SetPatern(pattern);
}

void FarbanjeManager::SetPatern(GameObject* currentPatern) {
    // A null object makes these lookups null too, so the single check below covers it. The
    // record's offsets are later reduced modulo 2: (3, 2) selects cell (1, 0).
    const Transform* node = currentPatern ? currentPatern->transform().Find("Mask/Image") : nullptr;
    const Image* image = node != nullptr ? node->gameObject().GetComponent<Image>() : nullptr;
    const Transform* card = currentPatern ? currentPatern->transform().parent() : nullptr;
    const ScrollItem* item =
        card != nullptr ? card->gameObject().GetComponent<ScrollItem>() : nullptr;
    if (image == nullptr || !image->sprite || !image->sprite->texture || item == nullptr ||
        !item->currentPattern || !SC::farbanje) {
        Debug::LogWarning("SetPatern: no pattern picture, pattern record or painter");
        return;
    }
    // The pattern sheet holds 2 x 2 cells.
    SC::farbanje->SetPatern(*image->sprite->texture, item->currentPattern->texOffsetX % 2,
                            item->currentPattern->texOffsetY % 2, image->color);
}
