/*
 * Loads thumbnails in a horizontal list when they come into view. The class plays two parts: on an
 * object with a ScrollRect it is the list, elsewhere it is one entry. Each scroll makes the list
 * work out which active children are in view, set their show and hide flags and call
 * DisableImagaes on them; that switches the entry's images and starts a missing load. LoadTask
 * then reads the file, decodes it, puts it on the image and fades it in. The texture and
 * startedLoading together keep an entry from loading twice.
 */
#include "game/storage/LazyLoadManager.h"

#include "game/core/Input.h"
#include "game/storage/LazyLoadWindow.h"
#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"
#include "platform/render/ResourceTextures.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LocalFileRequest.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

// A thumbnail is made at a quarter of the screen; the texture takes the picture's own size.
constexpr int kThumbnailSide = 256;

RectTransform* RowFirstChildRect(const Transform& parent) {
    return parent.childCount() > 0 ? parent.GetChild(0)->gameObject().GetComponent<RectTransform>()
                                   : nullptr;
}

// The sprite covers the whole texture, so a 320 by 180 picture gets the rectangle 0, 0, 320, 180,
// and it shares ownership of the texture with the entry. The texture must not be null.
Sprite ThumbnailSprite(const std::shared_ptr<Texture2D>& texture) {
    Sprite sprite;
    sprite.name = texture->name;
    sprite.texture = texture;
    sprite.rect = Rect(0.0f, 0.0f, float(texture->width()), float(texture->height()));
    sprite.pivot = Vector2(0.0f, 0.0f);
    return sprite;
}

} // namespace

void LazyLoadManager::Awake() {
    if (ScrollRect* scroll = gameObject().GetComponent<ScrollRect>()) {
        scrollR = scroll;
        // Without a viewport set, the first child serves as the window onto the row.
        rectTransform = scroll->viewport ? scroll->viewport.get() : RowFirstChildRect(transform());
        if (RectTransform* content = Content()) {
            if (auto* row = content->gameObject().GetComponent<HorizontalLayoutGroup>()) {
                spacing = row->spacing;
            }
        }
        // The listener captures this object, which is why OnDestroy has to remove it before the
        // object goes.
        scrollListener_ =
            scroll->onValueChanged.AddListener([this](Vector2) { ChangedPosition(); });
        // No scroll event has come yet at this point; this first pass shows the entries that are
        // in view from the outset.
        ChangedPosition();
    } else if (imageObj) {
        imageAnimator = imageObj->GetComponent<Animator>();
    }
}

void LazyLoadManager::OnDestroy() {
    // Zero means that no listener was added, as on an entry.
    if (scrollR && scrollListener_ != 0) {
        scrollR->onValueChanged.RemoveListener(scrollListener_);
    }
    scrollListener_ = 0;
    press_.Release();
}

void LazyLoadManager::OnDisable() {
    // Switching the object off stops its tasks: a load cut short may start again, and a fade
    // cut short ends at full opacity.
    if (loading_) {
        loading_ = false;
        // Cleared only for a load that was still running, so that the next show starts it again; a
        // load that had already ended in failure is not retried.
        startedLoading = false;
    }
    if (fading_) {
        fading_ = false;
        if (Image* image = TargetImage()) {
            Color c = image->color;
            c.a = 1.0f;
            image->color = c;
        }
    }
    press_.Release();
}

void LazyLoadManager::Update() {
    // Feeds the button state in every frame, so press_ does not depend on the pointer events
    // alone.
    press_.Update(Input::GetMouseButton(0));
}

// The scroll view's own content comes first; failing that, the first child of the window. The
// result is null when neither exists.
RectTransform* LazyLoadManager::Content() const {
    if (scrollR && scrollR->content) {
        return scrollR->content.get();
    }
    return rectTransform ? RowFirstChildRect(*rectTransform) : nullptr;
}

void LazyLoadManager::ChangedPosition() {
    RectTransform* content = Content();
    if (!isList() || content == nullptr || !rectTransform) {
        return;
    }
    const float view = rectTransform->rect().width;
    const float offset = LazyLoadWindow::RowOffset(scrollR->horizontalNormalizedPosition(),
                                                   content->rect().width, view);
    std::vector<GameObject*> entries;
    std::vector<float> widths;
    float firstWidth = 0.0f;
    for (int i = 0; i < content->childCount(); ++i) {
        GameObject& child = content->GetChild(i)->gameObject();
        const RectTransform* rect = child.GetComponent<RectTransform>();
        const float width = rect != nullptr ? rect->rect().width : 0.0f;
        // Taken from the very first child even when that one is inactive and so absent from the
        // lists below.
        if (i == 0) {
            firstWidth = width;
        }
        // Inactive children are left out of the row's measurements. Both lists grow together, so
        // shown[i] below belongs to entries[i].
        if (child.activeSelf()) {
            entries.push_back(&child);
            widths.push_back(width);
        }
    }
    const std::vector<bool> shown =
        LazyLoadWindow::RowShown(widths, firstWidth, spacing, offset, view);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A child without this component still counts in the widths, which keeps its neighbours'
        // positions right, but has nothing to switch.
        if (auto* entry = entries[i]->GetComponent<LazyLoadManager>()) {
            // Exactly one of the two flags ends up set, so the call below takes one definite
            // branch.
            entry->showDisabledElements = shown[i];
            entry->hideDisabledElements = !shown[i];
            entry->DisableImagaes();
        }
    }
}

// Acts on the two flags: show wins when both are set, and with neither set nothing changes.
void LazyLoadManager::DisableImagaes() {
    if (showDisabledElements) {
        for (const ObjectRef<Image>& image : listOfImagesForDisable) {
            if (image && !image->enabled()) {
                image->SetEnabled(true);
            }
        }
        // An entry asks for its file when first shown; once it has a texture or has begun loading,
        // further scrolling passes over this.
        if (!texture && !pathForImage.empty() && !startedLoading) {
            StartLoad();
        }
        if (imageAnimator) {
            imageAnimator->SetBool("Show", true);
        }
    } else if (hideDisabledElements) {
        // Hiding switches the images off but keeps the texture and any running load, so scrolling
        // back needs no second read.
        for (const ObjectRef<Image>& image : listOfImagesForDisable) {
            if (image && image->enabled()) {
                image->SetEnabled(false);
            }
        }
    }
}

// Loads nothing itself: the next show uses the path, provided the entry has no texture and has not
// started loading.
void LazyLoadManager::SetPathForImage(const std::string& path) {
    pathForImage = path;
}

// Gets the picture at once through ResourceTextures, without the file request or the fade. The
// path is kept even when that fails, and a previous texture then stays.
void LazyLoadManager::SetPathAndLoad(const std::string& path) {
    if (!imageObj) {
        return;
    }
    pathForImage = path;
    if (std::shared_ptr<Texture2D> loaded = ResourceTextures::LoadTexture(path)) {
        texture = loaded;
        if (Image* image = TargetImage()) {
            image->sprite = ThumbnailSprite(texture);
        }
    }
}

void LazyLoadManager::LoadImage() {
    if (!texture && !pathForImage.empty() && !startedLoading) {
        StartLoad();
    }
    // If the call above started a load, startedLoading is already true, so DisableImagaes switches
    // the images on without starting another.
    showDisabledElements = true;
    hideDisabledElements = false;
    DisableImagaes();
}

void LazyLoadManager::StartLoad() {
    if (!gameObject().activeInHierarchy()) {
        return; // tasks cannot run here; the next show tries
    }
    // Both flags are set before the task starts, so nothing the task does to loading_ is
    // overwritten afterwards.
    startedLoading = true;
    loading_ = true;
    StartCoroutine(LoadTask());
}

Image* LazyLoadManager::TargetImage() const {
    return imageObj ? imageObj->GetComponent<Image>() : nullptr;
}

Task LazyLoadManager::LoadTask() {
    if (shine) {
        shine->SetActive(true);
    }
    LocalFileRequest www(pathForImage);
    co_await www.SendWebRequest();
    // The read is over whatever its outcome. startedLoading stays true, so a missing or
    // undecodable file is not read again on every scroll.
    loading_ = false;
    if (!www.error().empty()) {
        Debug::Log("--------------------------- " + www.error());
        co_return;
    }
    auto loaded = std::make_shared<Texture2D>(kThumbnailSide, kThumbnailSide);
    loaded->name = pathForImage;
    if (!loaded->LoadImage(www.data())) {
        co_return; // logged by the decoder; the entry stays without a picture
    }
    // Stored only after a successful decode, so a non-null texture means that there is a picture
    // to show.
    texture = std::move(loaded);
    Image* image = TargetImage();
    if (image == nullptr) {
        co_return;
    }
    image->SetEnabled(true);
    image->sprite = ThumbnailSprite(texture);
    co_await FadeTask(*image);
    if (shine) {
        shine->SetActive(false);
    }
}

Task LazyLoadManager::FadeTask(Image& image) {
    // Tells OnDisable that a fade is under way and that the opacity needs finishing if the task is
    // cut short.
    fading_ = true;
    float t = 0.0f;
    const float a0 = image.color.a;
    while (t < kFadeSeconds) {
        Color c = image.color;
        // Goes in a straight line from the starting opacity towards 1: from 0.2, half of
        // kFadeSeconds gives 0.2 + 0.8 * 0.5 = 0.6. An image that starts at 1 stays there.
        c.a = a0 + (1.0f - a0) * t / kFadeSeconds;
        image.color = c;
        t += Time::deltaTime();
        co_await WaitForEndOfFrame();
    }
    fading_ = false;
}

void LazyLoadManager::OnPointerDown(PointerEventData&) {
    press_.PointerDown();
}

void LazyLoadManager::OnPointerUp(PointerEventData& data) {
    // The drag state goes along, so press_ can tell a release after dragging the list from a plain
    // one.
    press_.PointerUp(data.dragging);
}

void LazyLoadManager::OnBeginDrag(PointerEventData&) {
    press_.BeginDrag();
}

void LazyLoadManager::OnEndDrag(PointerEventData&) {
    press_.EndDrag();
}

// Visits the set-up values; the texture and the loading and fading flags belong to the running
// game and are left out.
void LazyLoadManager::Fields(FieldVisitor& visitor) {
    visitor.Field("showDisabledElements", showDisabledElements);
    visitor.Field("hideDisabledElements", hideDisabledElements);
    visitor.Field("spacing", spacing);
    visitor.Field("imageObj", imageObj);
    visitor.Field("pathForImage", pathForImage);
    visitor.Field("shine", shine);
    visitor.Field("listOfImagesForDisable", listOfImagesForDisable);
}

// Callers find these methods by the strings, so the spelling "DisableImagaes" has to stay the same
// on both sides.
void LazyLoadManager::RegisterMethods(MethodRegistry<LazyLoadManager>& r) {
    r.Method("ChangedPosition", &LazyLoadManager::ChangedPosition);
    r.Method("DisableImagaes", &LazyLoadManager::DisableImagaes);
    r.Method("LoadImage", &LazyLoadManager::LoadImage);
}
