#pragma once

#include "game/core/GuiPressFlag.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"
#include "platform/ui/EventHandlers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Animator;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Texture2D;

// The grid form of LazyLoadManager, for catalogue pictures from the resource store: the list
// (on the scroll container, over a content with a grid layout) decides once per column of
// numOfColumns consecutive entries; each entry switches its objects and image and loads its
// picture from the resource store when shown.
class LazyLoadVerticalManager : public Behaviour,
                                public IPointerDownHandler,
                                public IPointerUpHandler,
                                public IBeginDragHandler,
                                public IEndDragHandler {
public:
    bool showDisabledElements = false;
    bool hideDisabledElements = false;
    ObjectRef<ScrollRect> scrollR;
    ObjectRef<RectTransform> rectTransform;
    float spacing = 0.0f;
    ObjectRef<GameObject> imageObj;
    std::shared_ptr<Texture2D> texture;
    // A resource path of a texture; empty for none.
    std::string pathForImage;
    // List: the grid's constraint count; 0 counts as 1.
    std::int32_t numOfColumns = 1;
    std::vector<ObjectRef<GameObject>> listOfObjectForDisable;
    ObjectRef<Image> image;
    ObjectRef<Animator> imageAnimator;

    bool isList() const { return static_cast<bool>(scrollR); }

    void ChangedPosition();
    void DisableImagaes();
    void SetPathForImage(const std::string& path);
    void SetPathAndLoad(const std::string& path);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<LazyLoadVerticalManager>& r);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

private:
    RectTransform* Content() const;
    Task LoadTask();
    void Show(const std::shared_ptr<Texture2D>& loaded);

    GuiPressFlag press_;
    int scrollListener_ = 0;
    float cellWidth_ = 0.0f;
    bool loading_ = false;
};
