/*
 * Counts open batches on the Runtime and, when the last one ends, syncs the held objects that
 * still exist.
 */
#include "platform/scene/ActivationBatch.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Runtime.h"

ActivationBatch::ActivationBatch() {
    ++Runtime::Get().activationHolds_;
}

ActivationBatch::~ActivationBatch() {
    Runtime& rt = Runtime::Get();
    if (--rt.activationHolds_ > 0) {
        return;
    }
    // Objects touched later in a callback run their own callbacks at once.
    std::vector<ObjectRef<GameObject>> held = std::move(rt.heldActivations_);
    // Emptied before the loop, so a batch opened inside a callback flushes only its own objects.
    rt.heldActivations_.clear();
    for (const auto& ref : held) {
        if (GameObject* go = ref.get()) {
            Lifecycle::SyncHierarchy(*go);
        }
    }
}
