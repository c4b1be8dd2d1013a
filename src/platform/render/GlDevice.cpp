/*
 * Turns passes and draw commands into OpenGL calls, and also casts the shadow map, reads pixels
 * back and presents the screen. BeginPass stores the camera and light inputs, and Draw resolves
 * each command into a self-contained record. Screen passes execute records at once; passes into a
 * render texture queue them in pendingTarget_ until FinishTargetPass replays them, or skips them
 * if the texture already holds that picture. Whatever starts a pass, casts, reads, presents or
 * ends the frame therefore calls FinishTargetPass first. passSerial_ tells programs when to reload
 * pass uniforms, and appliedState_ mirrors GL state, so code that changes that state directly must
 * reset it.
 */
#include "platform/render/GlDevice.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Screen.h"

#include <epoxy/gl.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {

constexpr int kScreenDepthBits = 24;

// The sRGB decoding curve: a straight line near black and a power above it. An input of 0.5 gives
// about 0.214.
float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The scale is applied after decoding, so an intensity of 2 doubles the linear light. Alpha is
// dropped.
Vector3 Linear(Color c, float scale = 1.0f) {
    return Vector3(SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)) * scale;
}

// Normals go through the inverse transpose, so non-uniform scale keeps them perpendicular.
std::array<float, 9> NormalMatrix(const Matrix4x4& m) {
    const Matrix4x4 n = m.inverse().transpose();
    // Column by column, the order glUniformMatrix3fv reads when it is told not to transpose.
    return {n(0, 0), n(1, 0), n(2, 0), n(0, 1), n(1, 1), n(2, 1), n(0, 2), n(1, 2), n(2, 2)};
}

// A direction in the view's axes (x right, y up, +z back towards the eye) in world space: the
// view's rotation transposed.
Vector3 ViewToWorld(const Matrix4x4& view, Vector3 v) {
    // The transpose undoes the rotation only while the view has no scale. Translation is left out,
    // since a direction has no position.
    return Vector3(view(0, 0) * v.x + view(1, 0) * v.y + view(2, 0) * v.z,
                   view(0, 1) * v.x + view(1, 1) * v.y + view(2, 1) * v.z,
                   view(0, 2) * v.x + view(1, 2) * v.y + view(2, 2) * v.z)
        .normalized();
}

// Only the sign matters to the callers: negative means that the transform mirrors. A scale of (-1,
// 1, 1) gives -1, while (-1, -1, 1) gives +1 and keeps the winding.
float Determinant3x3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// A negative location means that the program lacks the uniform. glUniform calls write to the
// program in use, so glUseProgram must come before this.
void Uniform(int location, const Matrix4x4& m) {
    if (location >= 0) {
        glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
    }
}

void Uniform(int location, Vector3 v) {
    if (location >= 0) {
        glUniform3f(location, v.x, v.y, v.z);
    }
}

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Off) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // Alpha accumulates as coverage, so a picture read back keeps a meaningful alpha.
    switch (mode) {
    case BlendMode::Alpha:
        // Colour is weighted by source alpha but alpha itself is not: 0.5 drawn over 0.5 gives 0.5
        // + 0.5 x 0.5 = 0.75, where weighting it too would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied:
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        // Added light does not count as coverage, so the target's alpha stays as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Off:
        break;
    }
}

// GL can hold several error flags, so the loop runs until none is left. An error may stem from any
// call since the last check; the name given only tells where it was noticed.
void LogGlErrors(const char* where) {
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        char text[96];
        std::snprintf(text, sizeof text, "GlDevice: OpenGL error 0x%04X in %s", e, where);
        Debug::LogError(text);
    }
}

} // namespace

GlDevice::GlDevice(GlDeviceOptions options) : options_(std::move(options)) {}

// Needs a current context, both for the version check and for the state set below.
std::unique_ptr<GlDevice> GlDevice::Create(GlDeviceOptions options, std::string* error) {
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        if (error != nullptr) {
            *error = "GlDevice: the current context does not offer OpenGL 3.3 core";
        }
        return nullptr;
    }
    if (options.shaderFolder.empty()) {
        options.shaderFolder = Path::Combine(Application::assetsPath(), "shaders");
    }
    std::unique_ptr<GlDevice> device(new GlDevice(std::move(options)));
    // The folder comes from the device's own options, because the local ones have been moved from.
    device->shaders_ = std::make_unique<GlShaderLibrary>(device->options_.shaderFolder);
    // Front faces wind clockwise on screen, as in the runtime's left-handed world.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    LogGlErrors("Create");
    return device;
}

GlDevice::~GlDevice() {
    screen_.Release();
}

std::string GlDevice::renderer() const {
    // glGetString gives null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text != nullptr ? text : "";
}

// Makes the screen framebuffer on first use and again when the Screen size changes. The old one is
// released before the new one is made, so after a failure there is no screen to draw on, and
// callers must heed the result.
bool GlDevice::EnsureScreen() {
    const int w = Screen::width();
    const int h = Screen::height();
    if (screen_.valid() && screen_.width == w && screen_.height == h) {
        return true;
    }
    screen_.Release();
    std::string error;
    if (!GlFramebuffer::Create(w, h, kScreenDepthBits, options_.screenSamples, screen_, &error)) {
        Debug::LogError("GlDevice: cannot make the screen of " + std::to_string(w) + " x " +
                        std::to_string(h) + ": " + error);
        return false;
    }
    // Forces the next draw to set its whole render state again.
    appliedState_.reset();
    return true;
}

// The shadow stays hidden until CastShadows runs in this frame. The frame count raised here is
// also the clock by which CastShadows judges the age of its map.
void GlDevice::BeginFrame() {
    FinishTargetPass();
    EnsureScreen();
    shadowShown_ = false;
    inPass_ = false;
    screen_.resolved = false;
    ++stats_.frames;
}

void GlDevice::BeginPass(const RenderPass& pass) {
    FinishTargetPass();
    // Cleared before the target is looked up, so that after a failure Draw ignores the commands of
    // this pass.
    inPass_ = false;
    const GlFramebuffer* target =
        pass.target ? targets_.Get(pass.target) : (EnsureScreen() ? &screen_ : nullptr);
    if (target == nullptr) {
        return; // the reason was logged; this pass draws nothing
    }
    const SceneLighting& light = pass.lighting;
    pass_.view = pass.view;
    pass_.projection = pass.projection;
    pass_.viewProjection = pass.projection * pass.view;
    pass_.cameraPosition = pass.cameraPosition;
    // Shading gets the direction opposite to keyDirection; the shadow map is given keyDirection
    // itself.
    pass_.lightDirection = (-light.keyDirection).normalized();
    pass_.lightColor = light.hasKeyLight ? Linear(light.keyColor, light.keyIntensity) : Vector3();
    pass_.ambientSky = Linear(light.ambientSky);
    pass_.ambientGround = Linear(light.ambientGround);
    pass_.rimTint = Linear(light.rimTint);
    // Where Lighting.glsl's studio lights stand relative to the camera.
    pass_.fillDirection = ViewToWorld(pass.view, {-0.6f, -0.2f, 0.77f});
    pass_.rimDirection = ViewToWorld(pass.view, {0.45f, 0.55f, -0.7f});
    pass_.softboxDirection = ViewToWorld(pass.view, {0.0f, 0.55f, 0.83f});
    // A new serial makes each program reload the pass uniforms at its first draw in this pass.
    ++passSerial_;
    ++stats_.passes;
    inPass_ = true;
    passFramebuffer_ = target->fbo;
    if (pass.target) {
        // Nothing is bound or cleared yet. The inputs and the shadow flag are copied, because the
        // replay needs them as they stand now.
        pendingTarget_ = TargetPass{
            pass.target,     target->fbo,          target->serial, pass.viewport, pass.clearColor,
            pass.clearDepth, pass.backgroundColor, pass_,          shadowShown_,  {}};
        return;
    }
    if (pass.overlay) {
        screen_.ResolveForOverlay();
    }
    // Once the screen counts as resolved, passes draw into the resolve framebuffer; BeginFrame
    // clears that flag.
    passFramebuffer_ = screen_.resolved ? screen_.resolveFbo : screen_.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, passFramebuffer_);
    const PixelRect& v = pass.viewport;
    glViewport(v.x, v.y, v.width, v.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    // glClear ignores the viewport but obeys the scissor, so the scissor set above keeps the clear
    // inside the pass's rectangle.
    Clear(pass.clearColor, pass.clearDepth, pass.backgroundColor);
}

// Compares what the pass would draw into and with. Values must match exactly, so a slightly moved
// camera means a redraw. The serial is checked besides the framebuffer name, since GL may hand out
// a deleted name again.
bool GlDevice::TargetPass::SameDrawing(const TargetPass& o) const {
    return framebuffer == o.framebuffer && framebufferSerial == o.framebufferSerial &&
           viewport == o.viewport && clearColor == o.clearColor && clearDepth == o.clearDepth &&
           backgroundColor == o.backgroundColor && inputs == o.inputs && shadow == o.shadow &&
           draws == o.draws;
}

// A pass that reads another render texture or the shadow map may change with them.
bool GlDevice::TargetPass::Cacheable() const {
    if (shadow) {
        return false;
    }
    for (const GlDrawRecord& d : draws) {
        if (d.samplesTarget) {
            return false;
        }
    }
    return true;
}

void GlDevice::FinishTargetPass() {
    if (!pendingTarget_) {
        return;
    }
    // Taken out before the replay, so the same pass cannot be drawn twice.
    TargetPass done = std::move(*pendingTarget_);
    pendingTarget_.reset();
    // The queue holds only a weak reference: if the texture died in the meantime, its draws are
    // dropped.
    const std::shared_ptr<RenderTexture> target = done.target.lock();
    if (!target) {
        return;
    }
    // Bound either way: draws after a read in the middle of the pass go on into it.
    glBindFramebuffer(GL_FRAMEBUFFER, done.framebuffer);
    const PixelRect& v = done.viewport;
    glViewport(v.x, v.y, v.width, v.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(v.x, v.y, v.width, v.height);
    const auto last = drawnTargets_.find(target.get());
    const bool cacheable = done.Cacheable();
    // A camera that repeats the same cacheable pass for ten frames is drawn once and adds nine to
    // passesKept.
    if (cacheable && last != drawnTargets_.end() && last->second.SameDrawing(done)) {
        ++stats_.passesKept;
        return; // the texture already holds this picture
    }
    Clear(done.clearColor, done.clearDepth, done.backgroundColor);
    const PassInputs current = pass_;
    const bool shown = shadowShown_;
    // The replay borrows pass_ and shadowShown_, since Execute reads its inputs from there; both
    // are put back afterwards.
    pass_ = done.inputs;
    shadowShown_ = done.shadow;
    // Raised here so that programs load the recorded inputs, and again after the loop so that they
    // do not keep them for later draws.
    ++passSerial_;
    for (const GlDrawRecord& record : done.draws) {
        Execute(record);
    }
    pass_ = current;
    shadowShown_ = shown;
    ++passSerial_;
    if (cacheable) {
        drawnTargets_[target.get()] = std::move(done);
    } else if (last != drawnTargets_.end()) {
        // The texture no longer holds the picture in the old record, which must not match a later
        // pass. The iterator is still good, as the replay does not touch the map.
        drawnTargets_.erase(last);
    }
}

// The background colour is written as given: targets hold sRGB-encoded values.
void GlDevice::Clear(bool color, bool depth, Color background) {
    GLbitfield bits = 0;
    if (color) {
        const Color c = background;
        glClearColor(c.r, c.g, c.b, c.a);
        // glClear obeys the write masks, so a mask left closed by an earlier draw would block the
        // clear.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
        // The depth mask was changed without ApplyState, so the remembered state no longer holds.
        appliedState_.reset();
    }
    if (bits != 0) {
        glClear(bits);
    }
}

// Expects the program to be in use. Execute calls it when the program's serial is out of date, so
// further draws in the same pass skip these uploads.
void GlDevice::SetPassInputs(GlProgram& p) {
    Uniform(p.matrixV, pass_.view);
    Uniform(p.matrixP, pass_.projection);
    Uniform(p.matrixVP, pass_.viewProjection);
    Uniform(p.cameraPosition, pass_.cameraPosition);
    Uniform(p.lightDirection, pass_.lightDirection);
    Uniform(p.lightColor, pass_.lightColor);
    Uniform(p.ambientSky, pass_.ambientSky);
    Uniform(p.ambientGround, pass_.ambientGround);
    Uniform(p.rimTint, pass_.rimTint);
    Uniform(p.fillDirection, pass_.fillDirection);
    Uniform(p.rimDirection, pass_.rimDirection);
    Uniform(p.softboxDirection, pass_.softboxDirection);
    BindShadow(p);
    p.passSerial = passSerial_;
}

// Every program that declares the shadow map gets the depth texture on its unit (a sampler of
// the shadow type must always see a depth texture), and strength 0 when none was drawn.
void GlDevice::BindShadow(const GlProgram& p) {
    if (p.shadowMap < 0) {
        return;
    }
    glActiveTexture(GLenum(GL_TEXTURE0 + kShadowUnit));
    glBindTexture(GL_TEXTURE_2D, shadow_.texture());
    glActiveTexture(GL_TEXTURE0);
    Uniform(p.worldToShadow, shadow_.worldToShadow());
    if (p.shadowStrength >= 0) {
        // Both conditions are needed: a valid map may be left from an earlier frame in which
        // shadows were shown.
        glUniform1f(p.shadowStrength, shadowShown_ && shadow_.valid() ? 1.0f : 0.0f);
    }
}

namespace {

// World-space box around the transformed corners of the mesh's local box. It starts as a point at
// the centre, so the world origin is not drawn in by accident. A rotated mesh may get a looser box
// than its vertices need.
Bounds CasterBounds(const Mesh& mesh, const Matrix4x4& m) {
    const Bounds& local = mesh.bounds();
    Bounds b(m.MultiplyPoint3x4(local.center), Vector3::zero());
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number pick the sign on x, y and z: corner 5 (binary 101)
        // is +x, -y, +z.
        const Vector3 e(corner & 1 ? local.extents.x : -local.extents.x,
                        corner & 2 ? local.extents.y : -local.extents.y,
                        corner & 4 ? local.extents.z : -local.extents.z);
        b.Encapsulate(m.MultiplyPoint3x4(local.center + e));
    }
    return b;
}

} // namespace

// Opaque draws of lit shaders cast; the rest (the background sphere, the interface, glass)
// neither cast nor widen the map. The map is drawn again only when the casters or the light
// moved: on the software rasteriser its draws cost as much vertex work as the hand itself.
void GlDevice::CastShadows(const SceneLighting& lighting, const std::vector<DrawCommand>& casters) {
    // Must come before the map is redrawn: a queued pass that shows the shadow needs the map as it
    // was.
    FinishTargetPass();
    shadowShown_ = false;
    // Casting comes between passes: the one before is over (a camera that drew into a texture
    // earlier in the frame must not cost the screen's camera its shadow).
    inPass_ = false;
    if (!options_.shadows || !lighting.hasKeyLight) {
        return;
    }
    // These pointers lead into the caller's vector and serve this call only; drawn is what is kept
    // for comparison in later frames.
    std::vector<const DrawCommand*> cast;
    GlShadowCasters drawn;
    drawn.lightDirection = lighting.keyDirection;
    Bounds bounds;
    for (const DrawCommand& c : casters) {
        if (!c.mesh || c.material == nullptr || c.mesh->vertexCount() == 0) {
            continue;
        }
        const GlProgram& program = shaders_->Get(c.material->shader);
        // A program without a light direction uniform counts as unlit.
        if (program.lightDirection < 0 || program.state.blend != BlendMode::Off ||
            !program.state.depthWrite) {
            continue;
        }
        const Bounds b = CasterBounds(*c.mesh, c.localToWorld);
        // The first box replaces the default one, so that the default's own extent does not take
        // part.
        if (cast.empty()) {
            bounds = b;
        } else {
            bounds.Encapsulate(b);
        }
        cast.push_back(&c);
        drawn.casters.push_back({c.mesh.get(), c.mesh->version(), c.subMesh, c.localToWorld});
    }
    if (cast.empty()) {
        return;
    }
    ++passSerial_; // programs pick up the map's strength and matrix at their next pass
    if (shadow_.valid() && drawn == shadowCasters_) {
        shadowShown_ = true;
        return;
    }
    // Where only vertices moved (a skinned model idling), a map one frame old is kept once: its
    // draws cost the rasteriser's main thread as much as the model itself, and half the redraws
    // of a slow idle never show. A moved caster or light redraws at once.
    if (shadow_.valid() && shadowDrawnFrame_ + 1 == stats_.frames &&
        drawn.SamePlaces(shadowCasters_)) {
        shadowShown_ = true;
        return;
    }
    // Emptied before drawing, so that if Begin fails the old list is not taken to describe the map
    // later. The shadow then also stays hidden for this frame.
    shadowCasters_ = {};
    GlProgram& depth = shaders_->Get("ShadowCaster");
    if (!shadow_.Begin(lighting.keyDirection, bounds)) {
        return;
    }
    DrawCasters(depth, cast);
    shadow_.End();
    shadowCasters_ = std::move(drawn);
    shadowDrawnFrame_ = stats_.frames;
    shadowShown_ = true;
    LogGlErrors("CastShadows");
}

// Draws depth only, into the target that shadow_.Begin prepared, so it must run between Begin and
// End.
void GlDevice::DrawCasters(const GlProgram& depth, const std::vector<const DrawCommand*>& cast) {
    glUseProgram(depth.id);
    Uniform(depth.matrixVP, shadow_.lightViewProjection());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const DrawCommand* c : cast) {
        // Faces the caster's own shader culls are hidden behind its other faces from the light
        // too: culling them keeps the map's depths and spares their setup.
        const CullMode cull = shaders_->Get(c->material->shader).state.cull;
        if (cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
            // Mirrored casters have reversed winding; without the switch the wrong faces would be
            // culled.
            glFrontFace(Determinant3x3(c->localToWorld) < 0.0f ? GL_CCW : GL_CW);
        }
        const GlMesh& mesh = meshes_.Get(c->mesh);
        if (c->subMesh < 0 || c->subMesh >= static_cast<int>(mesh.subMeshes.size())) {
            continue;
        }
        const GlMesh::Range range = mesh.subMeshes[std::size_t(c->subMesh)];
        Uniform(depth.objectToWorld, c->localToWorld);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(range.firstIndex * sizeof(GLuint)));
    }
    glBindVertexArray(0);
    // Colour writes must be reopened here, since ApplyState does not set the colour mask. Culling,
    // depth function and winding were also changed directly, hence the reset below.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    appliedState_.reset();
}

void GlDevice::SetObjectInputs(const GlProgram& p, const Matrix4x4& localToWorld) {
    Uniform(p.objectToWorld, localToWorld);
    // The inverse is worked out only for programs that take a normal matrix.
    if (p.normalToWorld >= 0) {
        const auto n = NormalMatrix(localToWorld);
        glUniformMatrix3fv(p.normalToWorld, 1, GL_FALSE, n.data());
    }
}

// Every input the program declares gets the material's value, or the program's own default
// when the material lacks it (uniforms keep values between draws, so both cases are set).
void GlDevice::ResolveMaterial(const GlProgram& p, const Material& material, GlDrawRecord& record) {
    // Values are copied into the record, so a material changed after Draw does not alter a draw
    // that is still queued.
    for (const GlProgram::Sampler& s : p.samplers) {
        const bool has = material.HasProperty(s.property);
        std::shared_ptr<Texture2D> texture = has ? material.GetTexture(s.property) : nullptr;
        if (texture && (texture->width() == 0 || texture->height() == 0)) {
            texture = nullptr; // a moved-from texture has no pixels to show
        }
        const std::shared_ptr<RenderTexture> target =
            has ? material.GetRenderTexture(s.property) : nullptr;
        // Find only looks the texture up, whereas BeginPass uses Get. A render texture with no
        // framebuffer yet falls through to the ordinary texture or the fallback.
        const GlFramebuffer* drawn = target ? targets_.Find(target.get()) : nullptr;
        GlDrawRecord::Texture t;
        t.unit = s.unit;
        if (drawn != nullptr && drawn->colorTexture != 0) {
            t.id = drawn->colorTexture;
            // Makes the pass uncacheable, because the other target's picture can change while its
            // texture name stays the same.
            record.samplesTarget = true;
        } else {
            t.id = texture ? textures_.Get(texture) : textures_.Fallback(s.fallback);
            t.version = texture ? texture->version() : 0;
        }
        t.scaleOffsetLocation = s.scaleOffset;
        if (s.scaleOffset >= 0) {
            const Vector2 scale = has ? material.GetTextureScale(s.property) : Vector2::one();
            const Vector2 offset = has ? material.GetTextureOffset(s.property) : Vector2::zero();
            // Packed as scale in the first two slots and offset in the last two: tiling twice with
            // a shift of half along x gives (2, 2, 0.5, 0).
            t.scaleOffset[0] = scale.x;
            t.scaleOffset[1] = scale.y;
            t.scaleOffset[2] = offset.x;
            t.scaleOffset[3] = offset.y;
        }
        record.textures.push_back(t);
    }
    for (const GlProgram::Value& v : p.values) {
        const bool has = material.HasProperty(v.property);
        GlDrawRecord::Value value;
        value.location = v.location;
        value.components = v.components;
        // One component is read as a float and any other count as a colour with four. No sRGB
        // decoding happens here, unlike for the light colours in BeginPass.
        if (v.components == 1) {
            value.value[0] = has ? material.GetFloat(v.property) : v.fallback[0];
        } else {
            const Color c = has ? material.GetColor(v.property)
                                : Color(v.fallback[0], v.fallback[1], v.fallback[2], v.fallback[3]);
            value.value[0] = c.r;
            value.value[1] = c.g;
            value.value[2] = c.b;
            value.value[3] = c.a;
        }
        record.values.push_back(value);
    }
}

void GlDevice::ApplyState(const RenderState& state, bool mirrored) {
    // After a reset appliedState_ is empty and equals no state, so everything below is set again.
    if (appliedState_ == state && appliedMirrored_ == mirrored) {
        return;
    }
    SetBlend(state.blend);
    glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
    // Always keeps the depth test enabled and lets each fragment pass; disabling the test would
    // also stop depth writes.
    glDepthFunc(state.depthTest == DepthTest::Always ? GL_ALWAYS : GL_LEQUAL);
    if (state.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(state.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // A mirroring transform turns the winding over.
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    appliedState_ = state;
    appliedMirrored_ = mirrored;
}

// Commands outside a pass, without mesh or material, or with a sub-mesh that is out of range or
// empty are ignored without a message.
void GlDevice::Draw(const DrawCommand& command) {
    if (!inPass_ || !command.mesh || command.material == nullptr) {
        return;
    }
    const GlMesh& mesh = meshes_.Get(command.mesh);
    if (command.subMesh < 0 || command.subMesh >= static_cast<int>(mesh.subMeshes.size())) {
        return;
    }
    const GlMesh::Range range = mesh.subMeshes[std::size_t(command.subMesh)];
    if (range.indexCount == 0) {
        return;
    }
    GlDrawRecord record;
    // The record holds a pointer to the program and plain GL names, so these must stay alive until
    // the pass has been replayed.
    record.program = &shaders_->Get(command.material->shader);
    record.mesh = command.mesh.get();
    record.meshVersion = command.mesh->version();
    record.vao = mesh.vao;
    record.firstIndex = range.firstIndex;
    record.indexCount = range.indexCount;
    record.localToWorld = command.localToWorld;
    record.mirrored = Determinant3x3(command.localToWorld) < 0.0f;
    ResolveMaterial(*record.program, *command.material, record);
    // The queue exists only while a texture pass has not been finished; otherwise the draw goes
    // straight to the bound framebuffer.
    if (pendingTarget_) {
        pendingTarget_->draws.push_back(std::move(record));
        return;
    }
    Execute(record);
}

// Issues one record against whatever framebuffer is bound. The program is made current first,
// because the uniform calls that follow write to it.
void GlDevice::Execute(const GlDrawRecord& r) {
    GlProgram& program = *r.program;
    glUseProgram(program.id);
    if (program.passSerial != passSerial_) {
        SetPassInputs(program);
    }
    SetObjectInputs(program, r.localToWorld);
    for (const GlDrawRecord::Texture& t : r.textures) {
        glActiveTexture(GLenum(GL_TEXTURE0 + t.unit));
        glBindTexture(GL_TEXTURE_2D, t.id);
        if (t.scaleOffsetLocation >= 0) {
            glUniform4fv(t.scaleOffsetLocation, 1, t.scaleOffset);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    for (const GlDrawRecord::Value& v : r.values) {
        if (v.components == 1) {
            glUniform1f(v.location, v.value[0]);
        } else {
            glUniform4fv(v.location, 1, v.value);
        }
    }
    ApplyState(program.state, r.mirrored);
    glBindVertexArray(r.vao);
    // The start is a byte offset into the index buffer: first index 6 at 4 bytes each gives 24.
    glDrawElements(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(r.firstIndex * sizeof(GLuint)));
    // Unbound so that a later element buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.triangles += std::uint64_t(r.indexCount / 3);
}

void GlDevice::EndFrame() {
    // Must come before the sweeps: queued records name vertex arrays and textures that a sweep may
    // free.
    FinishTargetPass();
    inPass_ = false;
    // The keys are raw addresses, which a later texture could receive again, so records of dead
    // textures are removed. erase returns the next entry, which keeps the loop valid.
    for (auto it = drawnTargets_.begin(); it != drawnTargets_.end();) {
        it = it->second.target.expired() ? drawnTargets_.erase(it) : std::next(it);
    }
    meshes_.Sweep();
    textures_.Sweep();
    targets_.Sweep();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    LogGlErrors("the frame");
}

bool GlDevice::ReadPixels(const RenderTexture* source, const PixelRect& rect, Texture2D& dest,
                          int destX, int destY) {
    // Queued draws have to reach the texture before its pixels are read.
    FinishTargetPass();
    const GlFramebuffer* fb =
        source ? targets_.Find(source) : (EnsureScreen() ? &screen_ : nullptr);
    if (fb == nullptr) {
        if (source != nullptr) {
            Debug::LogError("ReadPixels: render texture '" + source->name +
                            "' has not been drawn into");
        }
        return false;
    }
    // Cuts the request down to what lies in both the source and the destination; an empty
    // remainder returns false with no log entry.
    const ReadRegion region = ClipRead(fb->width, fb->height, rect, dest, destX, destY);
    if (region.source.empty()) {
        return false;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fb->ResolvedForRead());
    std::vector<Color32> rows(std::size_t(region.source.width) * std::size_t(region.source.height));
    // Pixels take four bytes each, so rows are packed without padding: a width of 3 gives 12
    // bytes, already a multiple of 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(region.source.x, region.source.y, region.source.width, region.source.height,
                 GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    RestorePassTarget();
    WriteRead(region, rows.data(), dest);
    LogGlErrors("ReadPixels");
    return true;
}

void GlDevice::PresentTo(unsigned framebuffer, int width, int height) {
    FinishTargetPass();
    if (!EnsureScreen()) {
        return;
    }
    // The blit obeys the scissor, so one left from a pass would cut the picture.
    glDisable(GL_SCISSOR_TEST);
    // Fetched before the two binds below, so that resolving cannot disturb them.
    const GLuint from = screen_.ResolvedForRead();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    const bool same = width == screen_.width && height == screen_.height;
    // The whole screen is stretched to the given size without keeping its proportions. Equal sizes
    // copy pixel for pixel; others are filtered.
    glBlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    RestorePassTarget();
}

// Reads and presents rebind framebuffers and drop the scissor; a pass still open goes on
// drawing where it was.
void GlDevice::RestorePassTarget() {
    // The viewport needs no restoring here, as neither the read nor the present sets it.
    glBindFramebuffer(GL_FRAMEBUFFER, inPass_ ? passFramebuffer_ : 0);
    if (inPass_) {
        glEnable(GL_SCISSOR_TEST);
    }
}

void GlDevice::Finish() {
    // Queued draws are issued first; otherwise glFinish would return without having waited for
    // them.
    FinishTargetPass();
    glFinish();
}

GlDeviceStats GlDevice::stats() const {
    // Works on a copy: the upload and texture figures are taken from the caches at the time of the
    // call and are not written back to stats_.
    GlDeviceStats s = stats_;
    s.meshUploads = meshes_.uploads();
    s.textures = textures_.stats();
    return s;
}
