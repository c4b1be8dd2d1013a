/*
 * Mirrors textures into GL and sends only what changed since the last draw. Get() finds the entry
 * by the texture's address, confirms the owner, then uploads everything, uploads the dirty
 * rectangle or uploads nothing, depending on size, mipmap setting and version. Wrap and filter
 * modes are compared separately on every Get(), so changing them needs no new upload. Four 1 x 1
 * fallback textures live as long as the cache. GL calls run in the constructor and destructor too,
 * so the context must be current for both.
 */
#include "platform/render/GlTextureCache.h"

#include <epoxy/gl.h>

namespace {

unsigned MakeSolid(Color32 c) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // The bytes are taken as sRGB, so the gray fallback's 128 samples as about 0.22 in linear
    // light.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &c);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

GLint GlWrap(TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
        return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror:
        return GL_MIRRORED_REPEAT;
    case TextureWrapMode::Repeat:
        break;
    }
    return GL_REPEAT;
}

// Without mipmaps Trilinear falls back to plain linear. With them, Bilinear reads the nearest
// level and only Trilinear blends two.
GLint GlMinFilter(FilterMode mode, bool mipmaps) {
    if (mode == FilterMode::Point) {
        return mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    }
    if (!mipmaps) {
        return GL_LINEAR;
    }
    return mode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

std::uint64_t Area(int width, int height) {
    // Widening before the multiplication matters: 65536 x 65536 is 2^32, too large for an int.
    return std::uint64_t(width) * std::uint64_t(height);
}

} // namespace

GlTextureCache::GlTextureCache() {
    fallbacks_[std::size_t(DefaultTexture::White)] = MakeSolid({255, 255, 255, 255});
    fallbacks_[std::size_t(DefaultTexture::Black)] = MakeSolid({0, 0, 0, 255});
    fallbacks_[std::size_t(DefaultTexture::Clear)] = MakeSolid({0, 0, 0, 0});
    fallbacks_[std::size_t(DefaultTexture::Gray)] = MakeSolid({128, 128, 128, 255});
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_) {
        glDeleteTextures(1, &entry.id);
    }
    glDeleteTextures(GLsizei(fallbacks_.size()), fallbacks_.data());
}

// May return without binding the texture when nothing changed, so the caller cannot rely on the
// binding.
unsigned GlTextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    auto [it, added] = entries_.try_emplace(texture.get());
    Entry& entry = it->second;
    // An address can be reused after a texture dies; comparing owners both ways shows whether this
    // is still the same object.
    const bool same =
        !added && !entry.owner.owner_before(texture) && !texture.owner_before(entry.owner);
    const bool resized = entry.width != texture->width() || entry.height != texture->height() ||
                         entry.mipmaps != texture->mipChain();
    if (!same || resized) {
        entry.owner = texture;
        UploadFull(*texture, entry);
    } else if (entry.version != texture->version()) {
        const PixelRect dirty = texture->dirtyRect();
        glBindTexture(GL_TEXTURE_2D, entry.id);
        // A dirty area equal to the whole counts as full: in a 256 x 256 texture, a 64 x 32 change
        // is partial and sends 2048 texels instead of 65536.
        if (Area(dirty.width, dirty.height) == Area(entry.width, entry.height)) {
            UploadRect(*texture, dirty);
            ++stats_.full;
        } else if (!dirty.empty()) {
            UploadRect(*texture, dirty);
            ++stats_.partial;
        }
        // Apply(false) leaves the smaller levels as they were, as it asks.
        if (entry.mipmaps && texture->mipmapsStale()) {
            glGenerateMipmap(GL_TEXTURE_2D);
        }
        texture->MarkUploaded();
        entry.version = texture->version();
    }
    ApplySampling(*texture, entry);
    return entry.id;
}

// Keeps the GL name if the entry has one, so a resized texture, or a new one at a dead one's
// address, replaces the old storage under the same name.
void GlTextureCache::UploadFull(Texture2D& texture, Entry& entry) {
    if (entry.id == 0) {
        glGenTextures(1, &entry.id);
    }
    glBindTexture(GL_TEXTURE_2D, entry.id);
    entry.width = texture.width();
    entry.height = texture.height();
    entry.mipmaps = texture.mipChain();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const Texture2D& pixels = texture; // the const view does not mark the whole texture changed
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, entry.width, entry.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    // Limits GL to the levels the texture has; a mipmapped filter would otherwise expect the full
    // chain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.mipmapCount() - 1);
    if (entry.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Makes ApplySampling() set every parameter again, even if the modes match the last ones.
    entry.sampled = false;
    texture.MarkUploaded();
    entry.version = texture.version();
    ++stats_.full;
    stats_.texels += Area(entry.width, entry.height);
}

// Sends the rectangle straight out of the texture's own rows.
void GlTextureCache::UploadRect(Texture2D& texture, const PixelRect& rect) {
    const Texture2D& pixels = texture; // the const view does not mark the whole texture changed
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL finds the rectangle inside the full rows by these three values: at (16, 8) in a 256 wide
    // texture, reading starts at pixel 8 * 256 + 16 = 2064.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
    // Unpack state is global to the context, and UploadFull() counts on these being zero.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    stats_.texels += Area(rect.width, rect.height);
}

void GlTextureCache::ApplySampling(const Texture2D& texture, Entry& entry) {
    const Sampling wanted{texture.wrapMode, texture.filterMode, entry.mipmaps};
    if (entry.sampled && entry.sampling == wanted) {
        return;
    }
    // Get() binds only when it uploads, so the texture has to be bound here before its parameters
    // are set.
    glBindTexture(GL_TEXTURE_2D, entry.id);
    const GLint wrap = GlWrap(wanted.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    GlMinFilter(wanted.filter, wanted.mipmaps));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    wanted.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR);
    entry.sampling = wanted;
    entry.sampled = true;
}

void GlTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

// Sized by the entry, not the texture, since a resize may not have been uploaded yet. The bytes
// come back as stored, in sRGB.
std::vector<Color32> GlTextureCache::Download(const Texture2D& texture) const {
    const auto it = entries_.find(&texture);
    // An expired owner means the entry belonged to an earlier texture at this address.
    if (it == entries_.end() || it->second.owner.expired()) {
        return {};
    }
    const Entry& entry = it->second;
    std::vector<Color32> pixels(std::size_t(Area(entry.width, entry.height)));
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
