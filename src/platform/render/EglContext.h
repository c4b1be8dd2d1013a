#pragma once

#include <memory>
#include <string>

// A headless OpenGL 3.3 core context for tests, benchmarks and windowless runs. It tries Mesa's
// surfaceless platform first, then the default display; on each it draws without a surface when
// the driver allows and otherwise through a 1 x 1 pbuffer (all real drawing goes into the
// device's own framebuffers, so the surface is never seen).
class EglContext {
public:
    // Makes the new context current. Null, with the reasons in *error when given, when no
    // display offers a 3.3 core context.
    static std::unique_ptr<EglContext> Create(std::string* error = nullptr);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    bool MakeCurrent() const;
    // Which way the context was made, e.g. "surfaceless platform, no surface".
    const std::string& description() const { return description_; }

private:
    EglContext() = default;

    // EGL handles kept opaque so this header does not pull in the EGL declarations.
    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string description_;
};
