#pragma once

#include "platform/math/Color32.h"

#include <cairo.h>

#include <cstdint>
#include <vector>

// A Cairo drawing surface that hands its pixels over in texture order (row 0 at the bottom,
// straight alpha), ready for the PNG encoder.
class CairoCanvas {
public:
    CairoCanvas(int width, int height);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<Color32> Pixels() const;
    // Replaces the picture with pixels in texture order.
    void SetPixels(const std::vector<Color32>& pixels);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Deterministic value noise in [0, 1]: the same everywhere, seeded by seed.
float ValueNoise(float x, float y, std::uint32_t seed);
// Sums of octaves of ValueNoise, in [0, 1].
float FractalNoise(float x, float y, int octaves, std::uint32_t seed);
// A repeatable pseudo-random number in [0, 1) for (index, seed).
float Hash01(std::uint32_t index, std::uint32_t seed);

void SetColor(cairo_t* cr, float r, float g, float b, float a = 1.0f);
// Adds a closed rounded rectangle to the current path.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
