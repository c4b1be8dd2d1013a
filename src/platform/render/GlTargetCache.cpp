/*
 * Builds off-screen framebuffers in GL and keeps one for each render texture drawn into. Get()
 * looks the texture up by address, checks through a weak pointer that it is still the same object,
 * and otherwise frees the old GL objects and builds new ones with Create(). Find() only looks, and
 * Sweep() frees entries whose render texture has died. The cache asks for one sample, so the
 * resolve steps matter only to framebuffers created with more. Making, resolving and freeing need
 * the GL context current, the cache's destructor included.
 */
#include "platform/render/GlTargetCache.h"

#include "platform/log/Debug.h"
#include "platform/render/RenderTexture.h"

#include <epoxy/gl.h>

#include <cstdio>

namespace {

// Above 24 bits, say 32, the depth stays at 24 bits and a stencil is added, which is why Create()
// then picks the combined attachment point.
GLenum DepthFormat(int bits) {
    if (bits <= 16) {
        return GL_DEPTH_COMPONENT16;
    }
    return bits <= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH24_STENCIL8;
}

GLuint Renderbuffer(GLenum format, int width, int height, int samples) {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    if (samples > 1) {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    }
    return id;
}

// Checks whatever is bound to GL_FRAMEBUFFER, so the caller binds and attaches first.
bool Complete(std::string* error) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        return true;
    }
    if (error != nullptr) {
        char text[64];
        std::snprintf(text, sizeof text, "framebuffer incomplete (status 0x%04X)", status);
        *error = text;
    }
    return false;
}

// A single-sample colour target as a texture, so materials can sample what a camera drew. Like
// the renderbuffer it stores the shaders' sRGB output as is (RGBA8, not an sRGB format), so a
// shader sampling it gets sRGB values back, not linear light.
GLuint ColorTexture(int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter wants mipmaps; with level 0 only, the texture would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

} // namespace

// Builds into a local and copies it to out only on success. What out held before is overwritten,
// not freed, so the caller releases it first. Success leaves the new framebuffer bound, failure
// the default one.
bool GlFramebuffer::Create(int width, int height, int depthBits, int samples, GlFramebuffer& out,
                           std::string* error) {
    GlFramebuffer fb;
    fb.width = width;
    fb.height = height;
    fb.samples = samples > 1 ? samples : 1;
    fb.depthBits = depthBits;
    glGenFramebuffers(1, &fb.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fb.fbo);
    if (fb.samples > 1) {
        fb.color = Renderbuffer(GL_RGBA8, width, height, fb.samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb.color);
    } else {
        fb.colorTexture = ColorTexture(width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fb.colorTexture,
                               0);
    }
    if (depthBits > 0) {
        const GLenum format = DepthFormat(depthBits);
        fb.depth = Renderbuffer(format, width, height, fb.samples);
        const GLenum attachment =
            format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, fb.depth);
    }
    bool ok = Complete(error);
    if (ok && fb.samples > 1) {
        glGenFramebuffers(1, &fb.resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fb.resolveFbo);
        fb.resolveColor = Renderbuffer(GL_RGBA8, width, height, 1);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  fb.resolveColor);
        ok = Complete(error);
    }
    if (!ok) {
        fb.Release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fb.fbo);
    // glClear obeys the scissor test and the write masks, so state left by earlier draws could
    // keep part of the new buffers from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    out = fb;
    return true;
}

// GL ignores the name 0 here, so a half-built framebuffer can be released too. The reset at the
// end makes valid() false.
void GlFramebuffer::Release() {
    glDeleteFramebuffers(1, &fbo);
    glDeleteFramebuffers(1, &resolveFbo);
    glDeleteRenderbuffers(1, &color);
    glDeleteTextures(1, &colorTexture);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &resolveColor);
    *this = {};
}

// Leaves resolved unset, so each read blits again and picks up samples drawn since the last one.
// Once it is set, another blit would wipe what was drawn on the copy. The blit changes the read
// and draw bindings.
unsigned GlFramebuffer::ResolvedForRead() const {
    if (samples <= 1) {
        return fbo;
    }
    if (resolved) {
        return resolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return resolveFbo;
}

void GlFramebuffer::ResolveForOverlay() {
    if (samples <= 1 || resolved) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // From here on the copy is the picture, and further calls leave it alone.
    resolved = true;
}

GlTargetCache::~GlTargetCache() {
    for (auto& [key, entry] : entries_) {
        entry.framebuffer.Release();
    }
}

// The target must not be null. A failed build keeps its entry with the owner set, so later calls
// return null without trying or logging again.
const GlFramebuffer* GlTargetCache::Get(const std::shared_ptr<RenderTexture>& target) {
    auto [it, added] = entries_.try_emplace(target.get());
    Entry& entry = it->second;
    // A new render texture can get a dead one's address and find its entry. If neither owner
    // orders before the other, they share a control block, which the weak pointer keeps from being
    // reused.
    const bool same =
        !added && !entry.owner.owner_before(target) && !target.owner_before(entry.owner);
    if (same) {
        return entry.framebuffer.valid() ? &entry.framebuffer : nullptr;
    }
    entry.framebuffer.Release();
    entry.owner = target;
    std::string error;
    if (!GlFramebuffer::Create(target->width(), target->height(), target->depth(), 1,
                               entry.framebuffer, &error)) {
        Debug::LogError("RenderTexture '" + target->name + "': " + error);
        return nullptr;
    }
    entry.framebuffer.serial = ++made_;
    return &entry.framebuffer;
}

const GlFramebuffer* GlTargetCache::Find(const RenderTexture* target) const {
    const auto it = entries_.find(target);
    if (it == entries_.end() || it->second.owner.expired() || !it->second.framebuffer.valid()) {
        return nullptr;
    }
    return &it->second.framebuffer;
}

void GlTargetCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            it->second.framebuffer.Release();
            // erase() gives the next entry, so this branch must not advance as well.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
