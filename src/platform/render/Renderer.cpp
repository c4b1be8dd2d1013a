/*
 * Treats the front of the material list as the renderer's single material and copies it when a
 * private one is first requested. A weak reference to that copy spares later calls a second one.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Material.h"
#include "platform/scene/FieldVisitor.h"

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // front() on an empty vector is undefined, so the first material is appended instead.
    if (materials.empty()) {
        materials.push_back(std::move(material));
    } else {
        materials.front() = std::move(material);
    }
}

std::shared_ptr<Material> Renderer::material() {
    const std::shared_ptr<Material> first = sharedMaterial();
    if (first == nullptr || first == instance_.lock()) {
        return first;
    }
    auto copy = std::make_shared<Material>(*first);
    copy->name = first->name + " (Instance)";
    materials.front() = copy;
    instance_ = copy;
    return copy;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    // instance_ must be set before the move, which leaves material null.
    instance_ = material;
    SetSharedMaterial(std::move(material));
}

void Renderer::Fields(FieldVisitor& visitor) {
    visitor.Field("enabled", enabled_);
    visitor.Field("materials", materials);
    visitor.Field("sortingOrder", sortingOrder);
}
