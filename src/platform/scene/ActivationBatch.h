#pragma once

// Holds back Awake, OnEnable and OnDisable of every object activated or changed while it lives,
// and runs them (in the order the objects were touched) when the outermost batch ends. Builders of
// object trees (the cloner, the scene loader) use it so that callbacks see the finished tree
// with all fields and references set.
class ActivationBatch {
public:
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
};
