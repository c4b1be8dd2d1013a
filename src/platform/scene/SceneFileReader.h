#pragma once

#include "platform/scene/SceneFileDocument.h"

#include <string>
#include <vector>

class Scene;

// Loads scene files (format: docs/ARCHITECTURE.md, "Scene file format") into a scene.
//
// The whole file is built with activation held back, references are resolved once every object
// exists, and only then do Awake and OnEnable run. A file with errors builds nothing: every
// error is logged as "file:line: reason" (and handed to the caller), and whatever was built is
// destroyed again before any callback ran.
class SceneFileReader {
public:
    static bool Load(const std::string& path, Scene& scene,
                     std::vector<SceneFileError>* errors = nullptr);
    // The same for text already read; fileName names it in messages.
    static bool LoadText(std::string text, const std::string& fileName, Scene& scene,
                         std::vector<SceneFileError>* errors = nullptr);
};
