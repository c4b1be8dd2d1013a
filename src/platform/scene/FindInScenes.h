#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"

#include <vector>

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

// The same search over the scene that survives scene loads first, then the loaded scenes: for
// the objects made once per run and kept across scenes.
template <class T>
T* FindInSurvivingAndLoadedScenes(Runtime& runtime) {
    std::vector<const Scene*> scenes = {&runtime.dontDestroyOnLoadScene()};
    for (const Scene* scene : runtime.loadedScenes()) {
        scenes.push_back(scene);
    }
    return FindInScenes<T>(scenes);
}
