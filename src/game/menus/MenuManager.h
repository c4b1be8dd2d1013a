#pragma once

#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <vector>

class GameObject;

// The scene's menu controller. For now only its zoom part: a camera target change with the
// interface changes that belong to it (zoom, copy and reset buttons).
class MenuManager : public Behaviour {
public:
    // The whole model is in view (target 0); finger taps work only then.
    bool zoomedOut = true;
    std::vector<ObjectRef<GameObject>> zoomBtns;
    std::vector<ObjectRef<GameObject>> zoomInBtns;
    std::vector<ObjectRef<GameObject>> resetAllBtns;
    std::vector<ObjectRef<GameObject>> copyBtns;
    std::vector<ObjectRef<GameObject>> resetBtns;

    // The sticker atlas's cells as sprites, in row order from the top left (R x R of them).
    std::vector<Sprite> listOfStickers;
    // The floating command bars of the active sticker or rhinestone and of the active ring.
    ObjectRef<GameObject> stickerEditComandHolder;
    ObjectRef<GameObject> jewelEditComandHolder;
    // The ring finger markers of the hand and of the foot, and those of the current model.
    ObjectRef<GameObject> ringIndicatorsNail;
    ObjectRef<GameObject> ringIndicatorsFoot;
    ObjectRef<GameObject> ringIndicators;

    void Awake() override;
    // The start-up load of the saved-designs index, which ends by reading the catalogue.
    void ParseXMLS();
    // Fills the SC registry from the scene's "ScriptsHolder".
    void GetScritps();

    void Zoom(std::int32_t index);
    void ZoomOut();
    void ZoomIn();
    void Zoom();
    void ZoomOnTarget();
    void ZoomInLastPrst();
    void ModZoomOutComand(bool isZoomOut);
    // Shows the sticker sliders and joystick when zoomed in in the sticker and rhinestone
    // modes, hides them otherwise; a mode change calls it.
    void RefreshStickerControls();

    // Decoration commands (MenuManagerDecorations.cpp).
    // Picks the current model's ring markers and hides the markers and both command bars.
    void SetUpDecorations();
    void Place();
    void ShowHolderJewelComand(bool show);
    void SetRingToFinger(std::int32_t fingerId);
    void ShowJewelEditCommandHolder(GameObject* tempJewel);
    void ShowStickerEditCommandHolder(GameObject* tmpSticker);
    void SetJewelEditComandHolder(Vector3 screenPoint);
    void SetStikerComandHolder(Vector3 screenPoint);
    void RotateStickerClickDown();
    void RotateStickerClickUp();
    void ScaleStickerClickDown();
    void ScaleStickerClickUp();
    void RemoveSticker();
    void CopySticker();
    void RemoveJewel();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<MenuManager>& r);
};
