#include "platform/scene/Scene.h"

#include "platform/scene/GameObject.h"

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// The runtime tears the objects down (with their callbacks) before a scene goes; whatever is
// left is only freed.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& root : roots_) {
        out.push_back(root.get());
    }
    return out;
}
