#pragma once

#include "platform/math/Color32.h"
#include "platform/render/ShaderSource.h"
#include "platform/render/Texture2D.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct TextureUploadStats {
    std::uint64_t full = 0;
    std::uint64_t partial = 0;
    std::uint64_t texels = 0;
};

// GPU copies of textures, keyed by the texture. A new texture, or one whose size changed, is
// sent whole; after that an Apply() sends only its dirtyRect() when that is smaller than the
// texture (a sub-rectangle upload costs in proportion to its area). Pixels are sRGB colour, so
// sampling gives linear values. Sweep() deletes the copies of textures that are gone.
//
// Textures keep one "uploaded" mark, so a texture shown by two devices at once gets its changes
// to whichever draws it first; the game has one device.
class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Uploads what changed and returns the GL texture name.
    unsigned Get(const std::shared_ptr<Texture2D>& texture);
    unsigned Fallback(DefaultTexture which) const {
        return fallbacks_[static_cast<std::size_t>(which)];
    }
    void Sweep();

    // The GPU copy of a texture as it is now (empty when the texture was never drawn), for
    // checking uploads.
    std::vector<Color32> Download(const Texture2D& texture) const;

    const TextureUploadStats& stats() const { return stats_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Sampling {
        TextureWrapMode wrap = TextureWrapMode::Repeat;
        FilterMode filter = FilterMode::Bilinear;
        bool mipmaps = false;
        bool operator==(const Sampling&) const = default;
    };
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        unsigned id = 0;
        int width = 0;
        int height = 0;
        bool mipmaps = false;
        std::uint64_t version = 0;
        Sampling sampling;
        bool sampled = false; // sampling was set at least once
    };

    void UploadFull(Texture2D& texture, Entry& entry);
    void UploadRect(Texture2D& texture, const PixelRect& rect);
    void ApplySampling(const Texture2D& texture, Entry& entry);

    std::map<const Texture2D*, Entry> entries_;
    std::array<unsigned, 4> fallbacks_{};
    TextureUploadStats stats_;
};
