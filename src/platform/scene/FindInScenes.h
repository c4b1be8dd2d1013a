#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

// The first active component of type T under the root objects of the scenes, in order; null
// when none has one. For the managers that look themselves up once and then keep a reference.
template <class T, class Scenes>
T* FindInScenes(const Scenes& scenes) {
    for (const Scene* scene : scenes) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (T* found = root->GetComponentInChildren<T>()) {
                return found;
            }
        }
    }
    return nullptr;
}
