/*
 * Connects resource paths to loaders, so that an asset can be looked up by its type and a string.
 * RegisterRenderAssets hands AssetResolvers one function for each of four types. A failed lookup
 * gives null and a message in the caller's error string. Where that pointer is null, SetError
 * drops the message, while the material loader logs it.
 */
#include "platform/render/RenderAssets.h"

#include "platform/render/Material.h"
#include "platform/render/MeshFile.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/ResourceMaterials.h"
#include "platform/render/ResourceTextures.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/AssetRef.h"

#include <algorithm>
#include <string>

namespace {

void SetError(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
}

std::shared_ptr<Texture2D> ResolveTexture(std::string_view path, std::string* error) {
    auto texture = ResourceTextures::LoadTexture(path);
    if (texture == nullptr) {
        SetError(error, "no texture '" + std::string(path) + "'");
    }
    return texture;
}

// Splits the path at the first '#': "UI/Icons#star" looks for "star" in the sheet "UI/Icons". Both
// branches return a new Sprite object, so resolving one path twice gives two separate sprites.
std::shared_ptr<Sprite> ResolveSprite(std::string_view path, std::string* error) {
    const auto hash = path.find('#');
    if (hash == std::string_view::npos) {
        if (auto sprite = ResourceTextures::LoadSprite(path)) {
            return std::make_shared<Sprite>(std::move(*sprite));
        }
        SetError(error, "no sprite '" + std::string(path) + "'");
        return nullptr;
    }
    const std::string_view sheet = path.substr(0, hash);
    const std::string_view name = path.substr(hash + 1);
    const auto sprites = ResourceTextures::LoadAllSprites(sheet);
    // Names must match exactly, and if two sprites share a name the first in the list is taken.
    auto it = std::find_if(sprites.begin(), sprites.end(),
                           [&](const Sprite& s) { return s.name == name; });
    if (it == sprites.end()) {
        SetError(error, "no sprite '" + std::string(name) + "' in '" + std::string(sheet) + "'");
        return nullptr;
    }
    return std::make_shared<Sprite>(*it);
}

// "Builtin/Quad" and "Builtin/Cube" are made in code; any other path is a packaged mesh file.
std::shared_ptr<Mesh> ResolveMesh(std::string_view path, std::string* error) {
    constexpr std::string_view kBuiltin = "Builtin/";
    // The prefix decides alone, with no fallback to files: "Builtin/Sphere" is null because ByName
    // does not know it, even if a mesh file has that path.
    auto mesh = path.starts_with(kBuiltin) ? PrimitiveMeshes::ByName(path.substr(kBuiltin.size()))
                                           : ResourceMeshes::LoadMesh(path);
    if (mesh == nullptr) {
        SetError(error, "no mesh '" + std::string(path) + "'");
    }
    return mesh;
}

} // namespace

void RegisterRenderAssets() {
    // error goes straight through, since LoadMaterial writes its own reason, with file and line
    // for a fault in the document.
    AssetResolvers::Register<Material>([](std::string_view path, std::string* error) {
        return ResourceMaterials::LoadMaterial(path, error);
    });
    AssetResolvers::Register<Texture2D>(&ResolveTexture);
    AssetResolvers::Register<Sprite>(&ResolveSprite);
    AssetResolvers::Register<Mesh>(&ResolveMesh);
}
