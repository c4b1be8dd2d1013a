/*
 * Shows and hides the entries of a grid as it scrolls, and loads an entry's picture when it is
 * shown without one. Awake picks the role: an object with a ScrollRect is the list, others are
 * entries. Scrolling calls ChangedPosition on the list, which gets one decision per column from
 * LazyLoadWindow, writes it into the flags of the column's entries and calls their DisableImagaes.
 * That switches the entry's objects and may start LoadTask, which hands the loaded texture to
 * Show. A hidden entry keeps its texture, so showing it again reads nothing.
 */
#include "game/storage/LazyLoadVerticalManager.h"

#include "game/core/GlobalEnum.h"
#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/storage/LazyLoadWindow.h"
#include "platform/anim/Animator.h"
#include "platform/render/ResourceTextures.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>

namespace {

RectTransform* GridFirstChildRect(const Transform& parent) {
    return parent.childCount() > 0 ? parent.GetChild(0)->gameObject().GetComponent<RectTransform>()
                                   : nullptr;
}

// An entry without a rectangle counts as 0 wide, so its column advances the sums by the spacing
// alone.
float GridEntryWidth(const GameObject& go) {
    const RectTransform* rect = go.GetComponent<RectTransform>();
    return rect != nullptr ? rect->rect().width : 0.0f;
}

// Entries whose child "Lak" is shown draw a live polish bottle.
bool GridEntryDrawsLive(const GameObject& entry) {
    const Transform* lak = entry.transform().Find("Lak");
    return lak != nullptr && lak->gameObject().activeSelf();
}

} // namespace

void LazyLoadVerticalManager::Awake() {
    if (ScrollRect* scroll = gameObject().GetComponent<ScrollRect>()) {
        scrollR = scroll;
        // With no viewport assigned, the object's first child serves as the view.
        rectTransform = scroll->viewport ? scroll->viewport.get() : GridFirstChildRect(transform());
        if (RectTransform* content = Content()) {
            if (auto* grid = content->gameObject().GetComponent<GridLayoutGroup>()) {
                spacing = grid->spacing.x;
                cellWidth_ = grid->cellSize.x;
                numOfColumns = grid->constraintCount;
            }
        }
        scrollListener_ =
            scroll->onValueChanged.AddListener([this](Vector2) { ChangedPosition(); });
        // Decides once without waiting for a scroll event. It needs scrollR, rectTransform and the
        // grid sizes, so it comes after they are set.
        ChangedPosition();
    } else if (imageObj) {
        imageAnimator = imageObj->GetComponent<Animator>();
    }
}

void LazyLoadVerticalManager::OnDestroy() {
    // A scrollListener_ of 0 means none was added, as on an entry.
    if (scrollR && scrollListener_ != 0) {
        scrollR->onValueChanged.RemoveListener(scrollListener_);
    }
    scrollListener_ = 0;
    press_.Release();
}

void LazyLoadVerticalManager::OnDisable() {
    loading_ = false; // a load cut short by switching the object off may start again
    press_.Release();
}

void LazyLoadVerticalManager::Update() {
    press_.Update(Input::GetMouseButton(0));
}

// Prefers the content the scroll container names, then the view's first child; null when neither
// exists.
RectTransform* LazyLoadVerticalManager::Content() const {
    if (scrollR && scrollR->content) {
        return scrollR->content.get();
    }
    return rectTransform ? GridFirstChildRect(*rectTransform) : nullptr;
}

void LazyLoadVerticalManager::ChangedPosition() {
    RectTransform* content = Content();
    if (!isList() || content == nullptr || !rectTransform) {
        return;
    }
    const float view = rectTransform->rect().width;
    // Distance scrolled in content units: content 2000 wide, view 800 and position 0.5 give 600.
    const float offset = (content->rect().width - view) * scrollR->horizontalNormalizedPosition();
    std::vector<GameObject*> entries;
    for (int i = 0; i < content->childCount(); ++i) {
        GameObject& child = content->GetChild(i)->gameObject();
        // Inactive children are left out before counting, so they take no place in a column.
        if (child.activeSelf()) {
            entries.push_back(&child);
        }
    }
    // At least 1, because the value is both a loop step and a divisor below: 0 would never end the
    // loop.
    const std::size_t columns = static_cast<std::size_t>(std::max<std::int32_t>(numOfColumns, 1));
    std::vector<LazyLoadWindow::Column> heads;
    // The first entry of each column stands for the whole column. With 7 entries and 3 per column
    // the heads are entries 0, 3 and 6, and entry 5 later reads shown[5 / 3], which is shown[1].
    for (std::size_t i = 0; i < entries.size(); i += columns) {
        heads.push_back({GridEntryWidth(*entries[i]), GridEntryDrawsLive(*entries[i])});
    }
    const GlobalEnum::NailMode mode = GlobalVariables::nailMode;
    const bool narrow = mode == GlobalEnum::NailMode::Jewling || mode == GlobalEnum::NailMode::Ring;
    const std::vector<bool> shown =
        LazyLoadWindow::GridShown(heads, cellWidth_, spacing, offset, view, narrow);
    // The entries of one column share its horizontal span, so the column's decision holds for
    // all of them.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (auto* entry = entries[i]->GetComponent<LazyLoadVerticalManager>()) {
            entry->showDisabledElements = shown[i / columns];
            entry->hideDisabledElements = !shown[i / columns];
            entry->DisableImagaes();
        }
    }
}

// Does nothing until one of the two flags is set; if both are set, showing wins. It runs for each
// entry at every scroll change, so repeated calls with the same flags must stay harmless.
void LazyLoadVerticalManager::DisableImagaes() {
    const bool show = showDisabledElements;
    if (!show && !hideDisabledElements) {
        return;
    }
    for (const ObjectRef<GameObject>& object : listOfObjectForDisable) {
        if (object) {
            object->SetActive(show);
        }
    }
    if (image) {
        image->SetEnabled(show);
    }
    if (!show) {
        return;
    }
    // loading_ stops further scroll changes from starting a second task while one waits. A failed
    // load leaves texture null and loading_ false, so the next call that shows the entry tries
    // again.
    if (!texture && !pathForImage.empty() && !loading_ && gameObject().activeInHierarchy()) {
        loading_ = true;
        StartCoroutine(LoadTask());
    }
    if (imageAnimator) {
        imageAnimator->SetBool("Show", true);
    }
}

void LazyLoadVerticalManager::SetPathForImage(const std::string& path) {
    pathForImage = path;
}

// Reads the texture within the call and replaces the one held. When the read fails the previous
// picture stays, but the new path is kept.
void LazyLoadVerticalManager::SetPathAndLoad(const std::string& path) {
    if (!imageObj) {
        return;
    }
    pathForImage = path;
    if (std::shared_ptr<Texture2D> loaded = ResourceTextures::LoadTexture(path)) {
        Show(loaded);
    }
}

// The resource store reads synchronously; the task takes the read out of the frame that showed
// the entry, so a column coming into view does not stall on its pictures.
Task LazyLoadVerticalManager::LoadTask() {
    co_await NextFrame();
    // The path is read after the wait, so one set in the meantime is the one loaded.
    std::shared_ptr<Texture2D> loaded = ResourceTextures::LoadTexture(pathForImage);
    loading_ = false;
    if (loaded) {
        Show(loaded);
    }
}

void LazyLoadVerticalManager::Show(const std::shared_ptr<Texture2D>& loaded) {
    // Stored before the target is looked up: an entry without an Image still holds its texture and
    // does not load again.
    texture = loaded;
    Image* target = imageObj ? imageObj->GetComponent<Image>() : nullptr;
    if (target == nullptr) {
        return;
    }
    Sprite sprite;
    sprite.name = loaded->name;
    sprite.texture = loaded;
    // The sprite covers the whole texture, in pixels.
    sprite.rect = Rect(0.0f, 0.0f, float(loaded->width()), float(loaded->height()));
    sprite.pivot = Vector2(0.0f, 0.0f);
    target->sprite = sprite;
}

void LazyLoadVerticalManager::OnPointerDown(PointerEventData&) {
    press_.PointerDown();
}

void LazyLoadVerticalManager::OnPointerUp(PointerEventData& data) {
    press_.PointerUp(data.dragging);
}

void LazyLoadVerticalManager::OnBeginDrag(PointerEventData&) {
    press_.BeginDrag();
}

void LazyLoadVerticalManager::OnEndDrag(PointerEventData&) {
    press_.EndDrag();
}

// scrollR, rectTransform and imageAnimator are not listed because Awake finds them. On a list with
// a grid layout, Awake also overwrites spacing and numOfColumns.
void LazyLoadVerticalManager::Fields(FieldVisitor& visitor) {
    visitor.Field("showDisabledElements", showDisabledElements);
    visitor.Field("hideDisabledElements", hideDisabledElements);
    visitor.Field("spacing", spacing);
    visitor.Field("imageObj", imageObj);
    visitor.Field("pathForImage", pathForImage);
    visitor.Field("numOfColumns", numOfColumns);
    visitor.Field("listOfObjectForDisable", listOfObjectForDisable);
    visitor.Field("image", image);
}

void LazyLoadVerticalManager::RegisterMethods(MethodRegistry<LazyLoadVerticalManager>& r) {
    r.Method("ChangedPosition", &LazyLoadVerticalManager::ChangedPosition);
    r.Method("DisableImagaes", &LazyLoadVerticalManager::DisableImagaes);
}
