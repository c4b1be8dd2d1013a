#pragma once

#include "game/core/GuiPressFlag.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"
#include "platform/ui/EventHandlers.h"

#include <memory>
#include <string>
#include <vector>

class Animator;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Texture2D;

// A sideways-scrolling list whose entries load their pictures only when they come near the
// view. The same component plays two roles: on the object with the scroll container it watches
// the scroll position (the list); on each entry it holds that entry's picture and images.
// The list's viewport is the scroll container's first child, the content the viewport's first
// child; the entries are the content's children.
class LazyLoadManager : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IBeginDragHandler,
                        public IEndDragHandler {
public:
    static constexpr float kFadeSeconds = 0.6f;

    // Entry: set by the list before DisableImagaes.
    bool showDisabledElements = false;
    bool hideDisabledElements = false;
    // List: the scroll container, its rectangle (the view) and the content's row spacing.
    ObjectRef<ScrollRect> scrollR;
    ObjectRef<RectTransform> rectTransform;
    float spacing = 0.0f;
    // Entry: the object whose image shows the picture, the highlight shown while it loads, and
    // the images switched off while the entry is far from the view.
    ObjectRef<GameObject> imageObj;
    std::shared_ptr<Texture2D> texture;
    // Entry: where the picture comes from, a file:// URL; empty for none.
    std::string pathForImage;
    // Entry: a load has been started (it stays set after a failed load: no second try).
    bool startedLoading = false;
    ObjectRef<GameObject> shine;
    std::vector<ObjectRef<Image>> listOfImagesForDisable;
    ObjectRef<Animator> imageAnimator;

    bool isList() const { return static_cast<bool>(scrollR); }

    // List: decides for each entry whether it is shown or hidden and applies it.
    void ChangedPosition();
    // Entry: applies the show or hide flag; a shown entry starts its load once.
    void DisableImagaes();
    // Entry: the picture loads when the entry is next shown.
    void SetPathForImage(const std::string& path);
    // Entry: shows a packaged texture at once (no fade).
    void SetPathAndLoad(const std::string& path);
    // Entry: starts the load (unless one has started) and shows the entry.
    void LoadImage();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<LazyLoadManager>& r);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

private:
    RectTransform* Content() const;
    void StartLoad();
    Task LoadTask();
    Task FadeTask(Image& image);
    Image* TargetImage() const;

    GuiPressFlag press_;
    int scrollListener_ = 0;
    // The load task is running (the entry's object being switched off stops it mid-way).
    bool loading_ = false;
    bool fading_ = false;
};
