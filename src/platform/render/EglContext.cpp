/*
 * Opens a windowless desktop OpenGL context through EGL and owns its handles until destruction.
 * Create walks a list of displays and passes one Handles value per display through TryDisplay,
 * which initialises it and tries a context without a surface, then one on a pbuffer; VersionOk
 * then checks what the driver really gave. A try that fails destroys what it made and resets the
 * handles, so Create has to clean up only after a refused version. The reasons for each failure
 * are gathered into one string.
 */
#include "platform/render/EglContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <string_view>

namespace {

// State of one attempt, with no destructor of its own. The null values mark what was not made,
// which tells the cleanup what to destroy.
struct Handles {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    std::string how;
};

// eglGetError reports on the latest EGL call and then resets, so this must run straight after the
// failing call, before any cleanup. A failed eglInitialize with code 0x3001 reads "eglInitialize
// failed (EGL error 0x3001)".
std::string ErrorText(std::string_view step) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(step) + " failed (EGL error " + code + ")";
}

bool HasExtension(EGLDisplay display, const char* name) {
    return epoxy_has_egl_extension(display, name);
}

// Null means either that the call failed or that nothing matched. surfaceType is a bit mask that a
// config must cover, so 0 demands no surface support at all.
EGLConfig ChooseConfig(EGLDisplay display, EGLint surfaceType) {
    const EGLint attributes[] = {EGL_SURFACE_TYPE, surfaceType, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &count) || count == 0) {
        return nullptr;
    }
    return config;
}

// eglCreateContext works for the API bound on this thread, so eglBindAPI must come first. On
// failure the EGL error is left for the caller to read.
EGLContext CreateCoreContext(EGLDisplay display, EGLConfig config) {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    return eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
}

// Without a surface: needs a context that takes no config (or a config without surface
// type) and the surfaceless extension.
bool TrySurfaceless(Handles& h, std::string& error) {
    if (!HasExtension(h.display, "EGL_KHR_surfaceless_context")) {
        error = "no EGL_KHR_surfaceless_context";
        return false;
    }
    EGLConfig config = HasExtension(h.display, "EGL_KHR_no_config_context")
                           ? EGL_NO_CONFIG_KHR
                           : ChooseConfig(h.display, 0);
    h.context = CreateCoreContext(h.display, config);
    if (h.context == EGL_NO_CONTEXT) {
        error = ErrorText("eglCreateContext");
        return false;
    }
    if (!eglMakeCurrent(h.display, EGL_NO_SURFACE, EGL_NO_SURFACE, h.context)) {
        error = ErrorText("eglMakeCurrent");
        eglDestroyContext(h.display, h.context);
        // Reset so that TryPbuffer starts from a clean state and Create does not destroy the same
        // context again.
        h.context = EGL_NO_CONTEXT;
        return false;
    }
    h.how += ", no surface";
    return true;
}

bool TryPbuffer(Handles& h, std::string& error) {
    EGLConfig config = ChooseConfig(h.display, EGL_PBUFFER_BIT);
    if (config == nullptr) {
        error = "no pbuffer config for desktop OpenGL";
        return false;
    }
    const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    h.surface = eglCreatePbufferSurface(h.display, config, size);
    // No context is tried without a surface, so both failures meet in the one cleanup below.
    h.context = h.surface != EGL_NO_SURFACE ? CreateCoreContext(h.display, config) : nullptr;
    if (h.context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(h.display, h.surface, h.surface, h.context)) {
        // The error is read before the destroy calls, which would replace it.
        error = ErrorText("pbuffer context");
        if (h.context != EGL_NO_CONTEXT) {
            eglDestroyContext(h.display, h.context);
        }
        if (h.surface != EGL_NO_SURFACE) {
            eglDestroySurface(h.display, h.surface);
        }
        h.context = EGL_NO_CONTEXT;
        h.surface = EGL_NO_SURFACE;
        return false;
    }
    h.how += ", 1 x 1 pbuffer";
    return true;
}

bool TryDisplay(Handles& h, std::string& error) {
    if (h.display == EGL_NO_DISPLAY) {
        error = ErrorText("getting the display");
        return false;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(h.display, &major, &minor)) {
        error = ErrorText("eglInitialize");
        return false;
    }
    // EGL starts each thread on OpenGL ES, so desktop OpenGL must be bound before a context is
    // made.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = ErrorText("eglBindAPI(OpenGL)");
        return false;
    }
    std::string surfacelessError;
    if (TrySurfaceless(h, surfacelessError)) {
        return true;
    }
    std::string pbufferError;
    if (TryPbuffer(h, pbufferError)) {
        return true;
    }
    error = surfacelessError + "; " + pbufferError;
    return false;
}

EGLDisplay SurfacelessDisplay() {
    // Without a display the query covers client extensions, which can be asked for before any
    // display is initialised.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless") ||
        !epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_EXT_platform_base")) {
        return EGL_NO_DISPLAY;
    }
    return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// The context must give 3.3 core or newer; some drivers hand out less than was asked.
bool VersionOk(std::string& error) {
    // epoxy encodes the version as ten times the major plus the minor: 3.3 gives 33 and 4.6 gives
    // 46.
    if (epoxy_is_desktop_gl() && epoxy_gl_version() >= 33) {
        return true;
    }
    error = "the context offers OpenGL " + std::to_string(epoxy_gl_version()) + ", not 3.3";
    return false;
}

} // namespace

std::unique_ptr<EglContext> EglContext::Create(std::string* error) {
    struct Candidate {
        const char* label;
        EGLDisplay (*get)();
    };
    const Candidate candidates[] = {
        {"surfaceless platform", SurfacelessDisplay},
        {"default display", [] { return eglGetDisplay(EGL_DEFAULT_DISPLAY); }},
    };
    std::string reasons;
    for (const Candidate& candidate : candidates) {
        Handles h;
        h.display = candidate.get();
        h.how = candidate.label;
        std::string why;
        // The order matters: VersionOk asks the current context, which exists only after
        // TryDisplay succeeded.
        if (TryDisplay(h, why) && VersionOk(why)) {
            std::unique_ptr<EglContext> context(new EglContext());
            context->display_ = h.display;
            context->context_ = h.context;
            context->surface_ = h.surface;
            context->description_ = h.how;
            return context;
        }
        // Reached with a context only when VersionOk refused it. It is released first, because EGL
        // puts off destroying a context that is still current.
        if (h.context != EGL_NO_CONTEXT) {
            eglMakeCurrent(h.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(h.display, h.context);
        }
        if (h.surface != EGL_NO_SURFACE) {
            eglDestroySurface(h.display, h.surface);
        }
        reasons += (reasons.empty() ? "" : "; ") + std::string(candidate.label) + ": " + why;
    }
    if (error != nullptr) {
        *error = "no headless OpenGL 3.3 context: " + reasons;
    }
    return nullptr;
}

// The display is not terminated: EGL hands every caller the same display, and terminating it
// would pull it from under any other context still alive in the process.
EglContext::~EglContext() {
    auto* display = static_cast<EGLDisplay>(display_);
    // Another context that is current on this thread stays so.
    if (eglGetCurrentContext() == static_cast<EGLContext>(context_)) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display, static_cast<EGLContext>(context_));
    if (surface_ != nullptr) {
        eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    }
}

// A context without a surface has a null surface_, which equals EGL_NO_SURFACE, so one call serves
// both kinds.
bool EglContext::MakeCurrent() const {
    auto* display = static_cast<EGLDisplay>(display_);
    auto* surface = static_cast<EGLSurface>(surface_);
    return eglMakeCurrent(display, surface, surface, static_cast<EGLContext>(context_)) == EGL_TRUE;
}
