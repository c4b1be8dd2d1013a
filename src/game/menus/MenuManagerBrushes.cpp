// The menu manager's brush choice: the five brush buttons "Brush_1" ... "Brush_5" and the point
// brush's sizes "Large", "Medium" and "Small" under "Brush_3/Holder", each size with its
// selection mark as its first child.
#include "game/core/SC.h"
#include "game/menus/MenuManager.h"
#include "game/painting/FarbanjeManager.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

#include <string_view>

namespace {

bool IsBrush(const GameObject* button) {
    return button != nullptr && button->name.find("Brush") != std::string::npos;
}

void SetClicked(GameObject* button, bool clicked) {
    if (Animator* animator = button != nullptr ? button->GetComponent<Animator>() : nullptr) {
        animator->SetBool("Clicked", clicked);
    }
}

GameObject* Grandparent(GameObject* button) {
    Transform* parent = button != nullptr ? button->transform().parent() : nullptr;
    Transform* grand = parent != nullptr ? parent->parent() : nullptr;
    return grand != nullptr ? &grand->gameObject() : nullptr;
}

// Shows the mark of the size named chosen among the sizes, hides the others'.
void MarkSize(const Transform& sizes, std::string_view chosen) {
    for (int c = 0; c < sizes.childCount(); ++c) {
        const Transform& size = *sizes.GetChild(c);
        if (size.childCount() > 0) {
            size.GetChild(0)->gameObject().SetActive(size.gameObject().name == chosen);
        }
    }
}

} // namespace

void MenuManager::SetBrushSize(GameObject* clickedObj) {
    GameObject* b = clickedObj;
    FarbanjeManager* brushes = SC::farbanjeManager.get();
    if (b != nullptr && b->name == "Brush_3" && lastSize) {
        b = lastSize.get(); // the point brush comes back at the size chosen last
    }
    const std::string name = b != nullptr ? b->name : std::string();
    if (brushes != nullptr) {
        if (name == "Brush_1") {
            brushes->GetSmallBrush();
        } else if (name == "Brush_2") {
            brushes->GetMediumBrush();
        } else if (name == "Brush_3") {
            brushes->GetPointBrushHalf();
        } else if (name == "Brush_4") {
            brushes->GetSprejCetkicu();
        } else if (name == "Brush_5") {
            brushes->GetLargeBrush();
        } else if (name == "Large") {
            brushes->GetPointBrushFull();
        } else if (name == "Medium") {
            brushes->GetPointBrushHalf();
        } else if (name == "Small") {
            brushes->GetPointBrushQuater();
        }
    }
    if (name == "Brush_3") {
        if (Transform* holder = b->transform().Find("Holder")) {
            if (Transform* medium = holder->Find("Medium")) {
                lastSize = &medium->gameObject();
            }
            MarkSize(*holder, "Medium");
        }
    } else if (name == "Large" || name == "Medium" || name == "Small") {
        if (const Transform* sizes = b->transform().parent()) {
            MarkSize(*sizes, name);
        }
        lastSize = b;
    }
    // The highlight: a size lights up its point brush.
    if (IsBrush(currentBrushClicked.get()) && IsBrush(b)) {
        SetClicked(currentBrushClicked.get(), false);
        currentBrushClicked = b;
        if (lastSize) {
            SetClicked(Grandparent(lastSize.get()), false);
        }
    }
    if (b != nullptr && lastSize && !IsBrush(b) && !IsBrush(lastSize.get())) {
        SetClicked(Grandparent(b), true);
        SetClicked(currentBrushClicked.get(), false);
        return;
    }
    if (IsBrush(currentBrushClicked.get())) {
        SetClicked(currentBrushClicked.get(), true);
    }
}
