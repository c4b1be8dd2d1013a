#pragma once

#include "platform/scene/Component.h"

#include <memory>
#include <vector>

class Material;

// Base of the components that draw something. materials holds one material per sub-mesh; the
// entries are shared (the same material may sit on many renderers) until material() gives
// this renderer a copy of its own.
class Renderer : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value) { enabled_ = value; }

    std::vector<std::shared_ptr<Material>> materials;
    // Within a sorting layer, higher orders draw later (on top).
    int sortingOrder = 0;

    // The first material as it is, shared with whoever else uses it; null when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own first material: on first use (and after the first entry was replaced
    // by another shared one) a copy named "<name> (Instance)" takes the first entry's place, so
    // changing it changes no other renderer. Null when there is no material.
    std::shared_ptr<Material> material();
    // Puts material first and treats it as this renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);

    void Fields(FieldVisitor& visitor) override;

protected:
    Renderer() = default;

private:
    bool enabled_ = true;
    std::weak_ptr<Material> instance_; // the copy material() made, while it is still in use
};
