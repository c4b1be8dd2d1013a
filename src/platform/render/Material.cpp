/*
 * Keeps the named shader inputs in three maps, one per value type, so the same name can hold a
 * color and a float at once. Setters add a missing entry, while getters leave the maps alone, log
 * the miss through LogMissing() and return a fallback. The texture, render texture, offset and
 * scale of one name share a TextureSlot, so setting one of them creates the others with defaults.
 * HasProperty() looks a name up without logging.
 */
#include "platform/render/Material.h"

#include "platform/log/Debug.h"

#include <string>
#include <utility>

namespace {

void LogMissing(const char* kind, std::string_view property) {
    Debug::LogError(std::string("Material doesn't have a ") + kind + " property '" +
                    std::string(property) + "'");
}

} // namespace

// Seeding both entries lets GetTexture(kMainTex) and GetColor(kColor) answer on a new material
// without logging an error.
Material::Material(std::string shaderName) : shader(std::move(shaderName)) {
    textures_.emplace(std::string(kMainTex), TextureSlot{});
    colors_.emplace(std::string(kColor), Color::white());
}

bool Material::HasProperty(std::string_view property) const {
    return textures_.find(property) != textures_.end() || colors_.find(property) != colors_.end() ||
           floats_.find(property) != floats_.end();
}

// The pointer aims into a map node, which stays put when other properties are added; assigning
// over the material may invalidate it.
const Material::TextureSlot* Material::FindTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    if (it == textures_.end()) {
        LogMissing("texture", property);
        return nullptr;
    }
    return &it->second;
}

// Setting just an offset on an unknown name gives a slot with no texture and scale one, after
// which GetTexture() returns null there without an error.
Material::TextureSlot& Material::TextureSlotFor(std::string_view property) {
    auto it = textures_.find(property);
    if (it == textures_.end()) {
        it = textures_.emplace(std::string(property), TextureSlot{}).first;
    }
    return it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    TextureSlotFor(property).texture = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
    const TextureSlot* slot = FindTexture(property);
    // Null means either an empty slot or a missing property; the log tells them apart.
    return slot ? slot->texture : nullptr;
}

void Material::SetRenderTexture(std::string_view property, std::shared_ptr<RenderTexture> target) {
    TextureSlotFor(property).target = std::move(target);
}

std::shared_ptr<RenderTexture> Material::GetRenderTexture(std::string_view property) const {
    const TextureSlot* slot = FindTexture(property);
    return slot != nullptr ? slot->target : nullptr;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    TextureSlotFor(property).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const TextureSlot* slot = FindTexture(property);
    return slot ? slot->offset : Vector2::zero();
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    TextureSlotFor(property).scale = scale;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const TextureSlot* slot = FindTexture(property);
    // One leaves texture coordinates as they are when multiplied, where zero would collapse them
    // to a point.
    return slot ? slot->scale : Vector2::one();
}

void Material::SetMainTexture(std::shared_ptr<Texture2D> texture) {
    SetTexture(kMainTex, std::move(texture));
}

void Material::SetColor(std::string_view property, Color color) {
    const auto it = colors_.find(property);
    if (it == colors_.end()) {
        colors_.emplace(std::string(property), color);
    } else {
        it->second = color;
    }
}

Color Material::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    if (it == colors_.end()) {
        LogMissing("color", property);
        return Color::clear();
    }
    return it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    const auto it = floats_.find(property);
    if (it == floats_.end()) {
        floats_.emplace(std::string(property), value);
    } else {
        it->second = value;
    }
}

float Material::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    if (it == floats_.end()) {
        LogMissing("float", property);
        return 0.0f;
    }
    return it->second;
}

void Material::SetInt(std::string_view property, int value) {
    // A float holds integers exactly up to 16777216; 16777217 comes back from GetInt() as
    // 16777216.
    SetFloat(property, static_cast<float>(value));
}

int Material::GetInt(std::string_view property) const {
    return static_cast<int>(GetFloat(property)); // truncates, as the runtime does
}
