#pragma once

#include <string>

class GameObject;
class Scene;

// Writes objects in the scene file format (for tools and tests): every object with its
// transform, its components and every field their Fields() visit. Prefab instances are written
// out as plain objects. What the format can't hold is left out with a warning: components of
// unregistered types, references to objects outside what is written or to one whose path
// names an earlier sibling of the same name, assets that were not loaded from a resource path.
class SceneFileWriter {
public:
    // The scene's layer names (those renamed from the built-in ones) and its root objects.
    static std::string Write(const Scene& scene);
    // A prefab file with root as its one object.
    static std::string WritePrefab(const GameObject& root);
    // Write(scene) into path, atomically; throws IoError when the write fails.
    static void Save(const Scene& scene, const std::string& path);
};
