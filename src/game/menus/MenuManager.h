#pragma once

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

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<MenuManager>& r);
};
