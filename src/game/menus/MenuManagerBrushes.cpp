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

bool IsSize(std::string_view name) {
    return name == "Large" || name == "Medium" || name == "Small";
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
    } else if (IsSize(name)) {
        if (const Transform* sizes = b->transform().parent()) {
            MarkSize(*sizes, name);
        }
        lastSize = b;
    }
    // The highlight. A size lights up its point brush and makes it the current brush, so the
    // next brush releases it and reopening the panel re-applies that size.
    GameObject* brush = IsSize(name) ? Grandparent(b) : b;
    if (IsBrush(brush)) {
        SetClicked(currentBrushClicked.get(), false);
        if (lastSize) {
            SetClicked(Grandparent(lastSize.get()), false);
        }
        currentBrushClicked = brush;
    }
    if (IsBrush(currentBrushClicked.get())) {
        SetClicked(currentBrushClicked.get(), true);
    }
    ShowPointSizes();
}

void MenuManager::HighlightChosenBrush() {
    if (IsBrush(currentBrushClicked.get())) {
        SetClicked(currentBrushClicked.get(), true);
    }
    ShowPointSizes();
}

// The point brush's sizes are open only while it is the chosen brush.
void MenuManager::ShowPointSizes() {
    const GameObject* current = currentBrushClicked.get();
    Transform* pointBrush = lastSize ? lastSize->transform().parent() : nullptr;
    pointBrush = pointBrush != nullptr ? pointBrush->parent() : nullptr;
    if (pointBrush == nullptr && current != nullptr) {
        pointBrush = current->transform().parent() != nullptr
                         ? current->transform().parent()->Find("Brush_3")
                         : nullptr;
    }
    if (Transform* holder = pointBrush != nullptr ? pointBrush->Find("Holder") : nullptr) {
        holder->gameObject().SetActive(current == &pointBrush->gameObject());
    }
}
