/*
 * Owns a depth texture with its framebuffer and fits a light's orthographic view round the shadow
 * casters. Begin makes the objects if needed, computes viewProjection_ and clears the map; the
 * caller then draws the casters and calls End, which marks the map valid. worldToShadow gives the
 * matrix for looking the result up.
 */
#include "platform/render/GlShadowMap.h"

#include "platform/math/Quaternion.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

GlShadowMap::~GlShadowMap() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
    }
    if (depth_ != 0) {
        glDeleteTextures(1, &depth_);
    }
}

bool GlShadowMap::Ensure() {
    if (framebuffer_ != 0) {
        return true;
    }
    // Made on first use, possibly in the middle of a pass: the pass's target stays bound.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    GLint texture = 0;
    // The active unit's binding is put back below, so a texture already bound for a draw is not
    // lost.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering with comparison gives each tap a 2 x 2 blend of its results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the comparison instead of the depth: 1 where the reference is no farther
    // than the stored value.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, GLuint(texture));
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so drawing and reading colour are switched off before the
    // completeness check.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    if (!complete) {
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    return complete;
}

bool GlShadowMap::Begin(Vector3 lightDirection, const Bounds& casters) {
    valid_ = false;
    if (!Ensure()) {
        return false;
    }
    const float radius = std::max(casters.extents.magnitude(), 1e-3f);
    // The light travels along this direction. Within about 8 degrees of vertical (|y| above 0.99)
    // the up vector changes from y to z, as an up parallel to the view gives no rotation.
    const Vector3 along = lightDirection.normalized();
    // The light's own camera-style view (+z forward), flipped into GL's -z forward like a
    // camera pass, fitted round the casters' bounding sphere.
    const Quaternion facing = Quaternion::LookRotation(
        along, std::fabs(along.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0));
    // Extents (1, 2, 2) give radius 3: the eye sits 6 back, the casters lie at depths 3 to 9, and
    // the planes at 1.5 and 18 enclose them.
    const Vector3 eye = casters.center - along * (2.0f * radius);
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) *
                           Matrix4x4::Rotate(Quaternion::Inverse(facing)) *
                           Matrix4x4::Translate(Vector3::zero() - eye);
    viewProjection_ =
        Matrix4x4::Ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 6.0f) * view;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    // Scissor and depth mask limit glClear too, so both are set before it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    return true;
}

// Leaves framebuffer 0 bound and the map's viewport set; the caller must restore its own target.
void GlShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    valid_ = true;
}

// Takes clip space's -1 to 1 to the 0 to 1 of texture coordinates and stored depth: -1 becomes 0,
// and 1 stays 1.
Matrix4x4 GlShadowMap::worldToShadow() const {
    return Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f}) *
           viewProjection_;
}

unsigned GlShadowMap::texture() {
    if (depth_ == 0 && !Ensure()) {
        return 0;
    }
    return depth_;
}
