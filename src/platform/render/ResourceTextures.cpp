/*
 * Turns packaged PNG files into shared textures and cuts them into sprites. Each public load goes
 * through LoadWithFile, which resolves the path, looks in a process-wide cache and only then reads
 * and decodes the file. The resolved file name travels with the texture, so LoadAllSprites can
 * find the sprite list beside that very picture. Only textures are cached: the sprite list is read
 * again on each call, and its sprites share the cached texture.
 */
#include "platform/render/ResourceTextures.h"

#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <charconv>
#include <map>
#include <string>

#include <pugixml.hpp>

namespace {

// Keyed by the resolved file rather than the requested path, so two paths that resolve to the same
// file share one texture.
std::map<std::string, std::shared_ptr<Texture2D>>& TextureCache() {
    static std::map<std::string, std::shared_ptr<Texture2D>> cache;
    return cache;
}

struct LoadedTexture {
    std::string file;
    std::shared_ptr<Texture2D> texture;
};

std::optional<LoadedTexture> LoadWithFile(std::string_view path) {
    auto file = Resources::Resolve(path, {".png"});
    if (!file) {
        return std::nullopt;
    }
    if (auto it = TextureCache().find(*file); it != TextureCache().end()) {
        return LoadedTexture{*file, it->second};
    }
    std::string error;
    const auto bytes = File::ReadAllBytes(*file, &error);
    if (!bytes) {
        Debug::LogError("Resources: " + error);
        return std::nullopt;
    }
    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->name = Path::GetFileName(path);
    // A picture that fails to decode returns before the cache is written, so a later call tries
    // the file again.
    if (!texture->LoadImage(*bytes)) {
        return std::nullopt;
    }
    TextureCache()[*file] = texture;
    return LoadedTexture{*file, texture};
}

// Numbers in asset files are invariant text; from_chars ignores the process locale.
std::optional<float> ParseNumber(const pugi::xml_attribute& attr) {
    // A missing attribute reads as empty text here, so the check below turns it down like a
    // malformed number.
    const std::string_view text = attr.value();
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12" passes, while "12px" stops at the "p" and is refused.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The fallback stands in only for an absent attribute. One that is present but malformed still
// gives nullopt, which makes ReadSprite drop the sprite.
std::optional<float> ParseOptional(const pugi::xml_node& node, const char* name, float fallback) {
    const auto attr = node.attribute(name);
    return attr ? ParseNumber(attr) : std::optional<float>(fallback);
}

// Touching the far edge is allowed: in a texture 128 wide, x=64 with w=64 ends at 128 and fits,
// but w=65 ends at 129 and does not. A NaN fails the comparisons and is refused too.
bool Fits(const Rect& r, const Texture2D& texture) {
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
           r.xMax() <= static_cast<float>(texture.width()) &&
           r.yMax() <= static_cast<float>(texture.height());
}

std::optional<Sprite> ReadSprite(const pugi::xml_node& node, const LoadedTexture& loaded,
                                 const std::string& sidecar) {
    const std::string name = node.attribute("name").value();
    const auto x = ParseNumber(node.attribute("x"));
    const auto y = ParseNumber(node.attribute("y"));
    const auto w = ParseNumber(node.attribute("w"));
    const auto h = ParseNumber(node.attribute("h"));
    const auto px = ParseOptional(node, "px", 0.5f);
    const auto py = ParseOptional(node, "py", 0.5f);
    if (name.empty() || !x || !y || !w || !h || !px || !py) {
        Debug::LogError("Resources: sprite '" + name + "' in '" + sidecar +
                        "' needs a name and numbers x, y, w, h (px, py optional)");
        return std::nullopt;
    }
    Sprite sprite{name, loaded.texture, Rect(*x, *y, *w, *h), Vector2(*px, *py)};
    if (!Fits(sprite.rect, *loaded.texture)) {
        Debug::LogError("Resources: sprite '" + name + "' in '" + sidecar +
                        "' does not fit its texture");
        return std::nullopt;
    }
    return sprite;
}

std::vector<Sprite> ReadSidecar(const std::string& sidecar, const LoadedTexture& loaded) {
    std::string error;
    const auto text = File::ReadAllText(sidecar, &error);
    pugi::xml_document doc;
    const auto parsed =
        text ? doc.load_buffer(text->data(), text->size()) : pugi::xml_parse_result();
    // When the file could not be read, parsed is a default result that counts as failed, so the
    // message takes the file error instead of the parser's description.
    if (!text || !parsed) {
        Debug::LogError("Resources: cannot read the sprite list '" + sidecar +
                        "': " + (text ? parsed.description() : error));
        return {};
    }
    std::vector<Sprite> sprites;
    // A document without a "sprites" root gives an empty range, hence an empty list and no error.
    for (const auto& node : doc.child("sprites").children("sprite")) {
        if (auto sprite = ReadSprite(node, loaded, sidecar)) {
            sprites.push_back(std::move(*sprite));
        }
    }
    return sprites;
}

} // namespace

std::shared_ptr<Texture2D> ResourceTextures::LoadTexture(std::string_view path) {
    auto loaded = LoadWithFile(path);
    return loaded ? loaded->texture : nullptr;
}

std::vector<Sprite> ResourceTextures::LoadAllSprites(std::string_view path) {
    const auto loaded = LoadWithFile(path);
    if (!loaded) {
        return {};
    }
    // The sidecar must come from the same folder as the picture it cuts.
    const std::string sidecar =
        loaded->file.substr(0, loaded->file.size() - std::string_view(".png").size()) +
        ".sprites.xml";
    // Once a sidecar exists it decides alone: if it is unreadable or has no usable sprite the
    // result is empty, not the whole picture.
    if (File::Exists(sidecar)) {
        return ReadSidecar(sidecar, *loaded);
    }
    const Texture2D& t = *loaded->texture;
    return {Sprite{t.name, loaded->texture,
                   Rect(0, 0, static_cast<float>(t.width()), static_cast<float>(t.height()))}};
}

std::optional<Sprite> ResourceTextures::LoadSprite(std::string_view path) {
    auto sprites = LoadAllSprites(path);
    if (sprites.empty()) {
        return std::nullopt;
    }
    // Faulty entries were already left out, so this is the first usable sprite, not necessarily
    // the first one listed.
    return std::move(sprites.front());
}

void ResourceTextures::ClearCache() {
    TextureCache().clear();
}
