#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace {

// The depth buffers a GL context offers; a request is rounded up to the next one.
int SupportedDepthBits(int requested) {
    if (requested <= 0) {
        return 0;
    }
    if (requested <= 16) {
        return 16;
    }
    return requested <= 24 ? 24 : 32;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), depth_(SupportedDepthBits(depth)),
      format_(format) {}
