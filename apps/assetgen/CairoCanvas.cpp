/*
 * Wraps a Cairo image surface and its context, and converts between Cairo's own layout (top row
 * first, colour premultiplied by alpha) and bottom-up rows of straight-alpha colour. Pixels and
 * SetPixels are opposite conversions that match up to rounding. The rest are stateless helpers:
 * noise built by hashing lattice points, and small calls that set a colour or extend the current
 * path.
 */
#include "CairoCanvas.h"

#include <numbers>

#include <algorithm>
#include <cmath>

CairoCanvas::CairoCanvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

CairoCanvas::~CairoCanvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<Color32> CairoCanvas::Pixels() const {
    // Pending drawing has to reach the memory before it is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<Color32> out(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            const int a = static_cast<int>(p >> 24);
            // Divides alpha back out with rounding: at a = 128 a stored 64 becomes (64 * 255 + 64)
            // / 128 = 128. Zero alpha gives 0, which avoids a division by zero.
            auto un = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(a == 0 ? 0
                                                        : std::min(255u, (c * 255u + a / 2) / a));
            };
            const std::size_t i = static_cast<std::size_t>(height_ - 1 - y) * width_ + x;
            out[i] = Color32(un((p >> 16) & 255), un((p >> 8) & 255), un(p & 255),
                             static_cast<std::uint8_t>(a));
        }
    }
    return out;
}

void CairoCanvas::SetPixels(const std::vector<Color32>& pixels) {
    cairo_surface_flush(surface_);
    unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            // The index is not checked, so pixels must hold at least width_ * height_ entries.
            const Color32 c = pixels[static_cast<std::size_t>(height_ - 1 - y) * width_ + x];
            auto pre = [&c](std::uint8_t v) {
                return (static_cast<std::uint32_t>(v) * c.a + 127) / 255;
            };
            row[x] = (static_cast<std::uint32_t>(c.a) << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) |
                     pre(c.b);
        }
    }
    // Cairo has to be told that its memory was changed directly, or later drawing may use stale
    // contents.
    cairo_surface_mark_dirty(surface_);
}

namespace {

std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float Lattice(int x, int y, std::uint32_t seed) {
    // The unsigned casts let negative coordinates wrap in a defined way. The 24 bits kept below
    // fit a float exactly, so the quotient stays under 1.
    const std::uint32_t h = Mix(static_cast<std::uint32_t>(x) * 0x9E3779B1U ^
                                Mix(static_cast<std::uint32_t>(y) + seed * 0x85EBCA77U));
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

} // namespace

float Hash01(std::uint32_t index, std::uint32_t seed) {
    return static_cast<float>(Mix(index * 0x9E3779B1U + Mix(seed)) & 0xFFFFFF) /
           static_cast<float>(0x1000000);
}

float ValueNoise(float x, float y, std::uint32_t seed) {
    // Floor, unlike truncation, keeps cells continuous below zero: x = -0.25 lies in cell -1 with
    // tx = 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float FractalNoise(float x, float y, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u) * amp;
        norm += amp;
        amp *= 0.5f;
        x *= 2.0f;
        y *= 2.0f;
    }
    // Dividing by the summed amplitudes keeps the range: three octaves add up to 1.75. At least
    // one octave is needed, or norm is 0.
    return sum / norm;
}

void SetColor(cairo_t* cr, float r, float g, float b, float a) {
    cairo_set_source_rgba(cr, r, g, b, a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    constexpr double kPi = std::numbers::pi;
    // Prevents a line from the current point to the first arc. Cairo joins the arcs with the
    // straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}
