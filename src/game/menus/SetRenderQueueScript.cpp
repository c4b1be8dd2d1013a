#include "game/menus/SetRenderQueueScript.h"

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

void SetRenderQueueScript::Start() {
    // Interface images have no material queue here: the interface is drawn in one pass after the
    // cameras, in hierarchy order.
    if (auto* renderer = gameObject().GetComponent<Renderer>()) {
        if (const std::shared_ptr<Material> material = renderer->material()) {
            material->renderQueue = renderQue;
        }
    }
}

void SetRenderQueueScript::Fields(FieldVisitor& visitor) {
    visitor.Field("renderQue", renderQue);
}
