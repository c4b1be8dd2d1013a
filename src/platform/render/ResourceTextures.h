#pragma once

#include "platform/io/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// Packaged pictures: "<path>.png" under the Resources folders (see Resources).
//
// A texture is loaded once per file and shared after that. Its sprites come from an optional
// sidecar beside the picture, "<path>.sprites.xml":
//   <sprites><sprite name="a" x="0" y="0" w="64" h="64" px="0.5" py="0.5"/></sprites>
// with x, y, w, h in the texture's pixels (origin bottom-left, like its rows) and px, py the
// normalised pivot (0.5 when left out). Without a sidecar the texture is one sprite named after
// the file. A sprite that does not fit the texture or lacks a number is skipped with an error.
class ResourceTextures {
public:
    static std::shared_ptr<Texture2D> LoadTexture(std::string_view path);
    static std::vector<Sprite> LoadAllSprites(std::string_view path);
    // The first sprite of the picture.
    static std::optional<Sprite> LoadSprite(std::string_view path);
    // Forgets the loaded textures; holders keep theirs.
    static void ClearCache();
};

template <>
struct ResourceLoader<Texture2D> {
    static std::shared_ptr<Texture2D> Load(std::string_view path) {
        return ResourceTextures::LoadTexture(path);
    }
};

template <>
struct ResourceLoader<Sprite> {
    static std::optional<Sprite> Load(std::string_view path) {
        return ResourceTextures::LoadSprite(path);
    }
    static std::vector<Sprite> LoadAll(std::string_view path) {
        return ResourceTextures::LoadAllSprites(path);
    }
};
