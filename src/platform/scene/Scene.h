#pragma once

#include <memory>
#include <string>
#include <vector>

class GameObject;

// A loaded scene: a name, its position in the build list, and its root objects in order. The
// runtime owns scenes; a Scene* stays valid until the scene is unloaded.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class Object;
    friend class ObjectCloner;
    friend class Runtime;
    friend class Transform;

    Scene(std::string name, int buildIndex);

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};
