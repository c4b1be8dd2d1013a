#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>

// Clip files "<path>.anim.xml" and controller files "<path>.controller.xml" under the resource
// roots (format: docs/ARCHITECTURE.md, "Animation files"). A loaded file is cached by path and
// shared. A file with errors loads nothing: every error is logged as "file:line: reason" and the
// first is also put in *error.
class AnimationFiles {
public:
    static std::shared_ptr<AnimationClip> LoadClip(std::string_view path,
                                                   std::string* error = nullptr);
    static std::shared_ptr<AnimatorController> LoadController(std::string_view path,
                                                              std::string* error = nullptr);
    // The same for text already read; fileName names it in messages; not cached.
    static std::shared_ptr<AnimationClip> ParseClip(std::string text, const std::string& fileName,
                                                    std::string* error = nullptr);
    static std::shared_ptr<AnimatorController>
    ParseController(std::string text, const std::string& fileName, std::string* error = nullptr);
    // Forgets the cached files (tests that rewrite them).
    static void ClearCache();
};
