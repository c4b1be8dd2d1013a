#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class RenderTexture;

// An off-screen framebuffer: RGBA8 colour and an optional depth buffer. With more than one
// sample it also keeps a single-sample copy that reads and presents resolve into; with one, the
// colour is a texture that materials can sample.
struct GlFramebuffer {
    unsigned fbo = 0;
    unsigned color = 0;        // multisampled colour renderbuffer
    unsigned colorTexture = 0; // single-sample colour

    unsigned depth = 0;
    unsigned resolveFbo = 0;
    unsigned resolveColor = 0;
    int width = 0;
    int height = 0;
    int samples = 1;
    int depthBits = 0;
    // Which framebuffer of its cache this is (GL may give a new one a freed one's names).
    std::uint64_t serial = 0;
    // The single-sample copy holds this frame's picture and is drawn on (the interface, after
    // the scene's samples were resolved); reads take it as it is.
    bool resolved = false;

    // Cleared to transparent black and far depth. False, with the GL status in *error, when
    // the driver refuses the combination.
    static bool Create(int width, int height, int depthBits, int samples, GlFramebuffer& out,
                       std::string* error);
    void Release();
    bool valid() const { return fbo != 0; }
    // The framebuffer to read finished pixels from (resolving the samples first, unless the
    // copy was already drawn on).
    unsigned ResolvedForRead() const;
    // Resolves the samples into the single-sample copy, which later draws of the frame go to.
    void ResolveForOverlay();
};

// Framebuffers of render textures, made the first time a camera draws into one. A framebuffer
// lives while its render texture does; Sweep() deletes the others.
class GlTargetCache {
public:
    GlTargetCache() = default;
    ~GlTargetCache();
    GlTargetCache(const GlTargetCache&) = delete;
    GlTargetCache& operator=(const GlTargetCache&) = delete;

    // Null when the framebuffer cannot be made (logged once per render texture).
    const GlFramebuffer* Get(const std::shared_ptr<RenderTexture>& target);
    // The framebuffer already made for a live render texture, or null.
    const GlFramebuffer* Find(const RenderTexture* target) const;
    void Sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<RenderTexture> owner;
        GlFramebuffer framebuffer;
    };
    std::map<const RenderTexture*, Entry> entries_;
    std::uint64_t made_ = 0;
};
