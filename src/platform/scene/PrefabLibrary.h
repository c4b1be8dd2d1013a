#pragma once

#include "platform/scene/SceneFileBuilder.h"

#include <string>
#include <string_view>
#include <vector>

class GameObject;
class Transform;

// Prefabs: reusable object trees in files under Resources/ ("Prefabs/Stiker" is
// Resources/Prefabs/Stiker.xml), in the scene file format with one root object.
//
// A prefab is built once per runtime into a template that waits, never awake, under an inactive
// holder object in the surviving scene; scenes and code place copies of it. References inside a
// prefab are paths from its root object ("/Stiker/Holder") and point into each copy.
class PrefabLibrary {
public:
    // The template (keep it unchanged; copy it with Object::Instantiate). Null, with the errors
    // logged, when the file is missing or broken.
    static GameObject* Load(std::string_view path);
    // A copy of the prefab under parent, or as a root of the active scene, awake and enabled;
    // named like any Instantiate copy ("Stiker(Clone)"). Null when Load fails.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    // Templates are built again on their next use (after prefab files changed).
    static void Clear();

    // For the scene file loader: Load inside the files of chain (so a prefab that contains
    // itself is caught), recording the prefab file's errors in errors. Null with reason set
    // when the prefab can't be had.
    static GameObject* LoadNested(std::string_view path, const std::vector<PrefabLink>& chain,
                                  std::vector<SceneFileError>& errors, std::string& reason);
};
