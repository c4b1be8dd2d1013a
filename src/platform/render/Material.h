#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class RenderTexture;
class Texture2D;

// How a surface is drawn: a shader (by name), the draw order and named shader inputs. Shared as
// std::shared_ptr<Material>; a renderer's own instance is a copy (see Renderer::material()).
//
// Every shader of the game samples "_MainTex" tinted by "_Color", so a new material has those
// two (no texture, white). Setting a value adds the property; reading one the material lacks
// logs an error and gives the type's empty value (no texture, clear colour, 0).
class Material {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Material(std::string shaderName = "Standard");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    std::string shader;
    // Lower queues draw first; opaque geometry uses 2000, transparent surfaces 3000.
    int renderQueue = kGeometryQueue;

    bool HasProperty(std::string_view property) const;

    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
    // What a camera drew into target, sampled in place of the slot's texture (sRGB values, as
    // targets store them) once the target has been drawn; null goes back to the texture.
    void SetRenderTexture(std::string_view property, std::shared_ptr<RenderTexture> target);
    std::shared_ptr<RenderTexture> GetRenderTexture(std::string_view property) const;
    // Texture coordinates are multiplied by the scale, then the offset is added.
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;

    void SetColor(std::string_view property, Color color);
    Color GetColor(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    // Integers are kept as floats, as shaders see them.
    void SetInt(std::string_view property, int value);
    int GetInt(std::string_view property) const;

    // Shortcuts for "_MainTex" and "_Color".
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture);
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTex, offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale(kMainTex, scale); }
    Color color() const { return GetColor(kColor); }
    void SetColor(Color color) { SetColor(kColor, color); }

    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kColor = "_Color";

private:
    struct TextureSlot {
        std::shared_ptr<Texture2D> texture;
        std::shared_ptr<RenderTexture> target;
        Vector2 offset = Vector2::zero();
        Vector2 scale = Vector2::one();
    };

    const TextureSlot* FindTexture(std::string_view property) const;
    TextureSlot& TextureSlotFor(std::string_view property);

    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};
