/*
 * Fills and copies rectangular parts of a square pixel buffer and tracks which rectangle of it has
 * changed. The band operations check their offset, index or factor, turn it into a row or column
 * range and hand that to one of two segment loops. Those loops write through SetColor, which
 * checks bounds and grows the changed rectangle, so band code needs no reporting of its own.
 */
#include "game/painting/PixelArray.h"

#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"

#include <algorithm>
#include <string>

namespace {

std::string OutOfRangeText(const char* what, std::int32_t n, std::int32_t x, std::int32_t y) {
    return std::string(what) + ": index out of range: n = " + std::to_string(n) + " : " +
           std::to_string(x) + ", " + std::to_string(y);
}

bool InUnitRange(float offset) {
    return offset >= 0.0f && offset <= 1.0f;
}

} // namespace

void PixelArray::LogSetColorOutOfRange(std::int32_t x, std::int32_t y) const {
    Debug::LogError(OutOfRangeText("SetColor", n_, x, y));
}

void PixelArray::LogGetColorOutOfRange(std::int32_t x, std::int32_t y) const {
    Debug::LogWarning(OutOfRangeText("GetColor", n_, x, y));
}

void PixelArray::MarkChanged(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    if (x1 < x0 || y1 < y0 || n_ <= 0) {
        return;
    }
    if (x0 >= 0 && x1 < n_) {
        changed_ = changed_.Union({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
        return;
    }
    // Every pixel of the block lies between its first and its last index.
    const auto row = [this](std::int64_t index) {
        // Floors the quotient, because plain integer division rounds toward zero and would put
        // negative indices in row 0. With n = 64, index -1 gives 0 / 64 - 1 = -1 and index -65
        // gives -1 - 1 = -2.
        return static_cast<std::int32_t>(index >= 0 ? index / n_ : (index + 1) / n_ - 1);
    };
    const std::int32_t first = row(Index(x0, y0));
    const std::int32_t last = row(Index(x1, y1));
    changed_ = changed_.Union({0, first, n_, last - first + 1});
}

std::int32_t PixelArray::TextureColorPercent(Color32 color) const {
    const std::int64_t total = Size();
    const std::int64_t matches =
        texPixels_ ? std::count(texPixels_->begin(), texPixels_->end(), color) : 0;
    Debug::Log("total - " + std::to_string(total) + " - red -" + std::to_string(matches));
    if (total == 0) {
        return 0;
    }
    return Mathf::RoundToInt(static_cast<float>(matches) / static_cast<float>(total) * 100.0f);
}

void PixelArray::SetAllColors(Color32 col) {
    SetAllColorsSegment(0, n_, 0, n_, col);
}

void PixelArray::SetAllColorsSegment(std::int32_t xStart, std::int32_t xEnd, std::int32_t yStart,
                                     std::int32_t yEnd, Color32 col) {
    for (std::int32_t x = xStart; x < xEnd; ++x) {
        for (std::int32_t y = yStart; y < yEnd; ++y) {
            SetColor(x, y, col);
        }
    }
}

bool PixelArray::CheckFactor(std::int32_t factor) {
    if (factor < 1) {
        Debug::LogError("Band factor must be positive: " + std::to_string(factor));
        return false;
    }
    return true;
}

bool PixelArray::CheckBandIndex(std::int32_t index, std::int32_t factor) {
    // Tested before the factor, so factor 0 with index 0 is reported as an index error and never
    // reaches the division in the callers.
    if (index >= factor) {
        Debug::LogError("Index " + std::to_string(index) + " veci od faktora " +
                        std::to_string(factor));
        return false;
    }
    return CheckFactor(factor);
}

void PixelArray::PaintRows(std::int32_t yStart, std::int32_t yEnd, Color32 col) {
    SetAllColorsSegment(0, n_, yStart, yEnd, col);
}

std::int32_t PixelArray::OffsetStartRow(float offset) const {
    return Mathf::RoundToInt((1.0f - offset) * static_cast<float>(n_));
}

void PixelArray::SetAllColorsSegmentHorizontal(std::int32_t index, std::int32_t factor,
                                               Color32 col) {
    if (!CheckBandIndex(index, factor)) {
        return;
    }
    // Integer division leaves the top n % factor rows outside every band: 128 rows in 3 bands give
    // h = 42, and rows 126 and 127 belong to none.
    const std::int32_t h = n_ / factor;
    PaintRows(h * index, h * (index + 1), col);
}

void PixelArray::SetAllColorsSegmentHorizontalOffse(float offset, std::int32_t factor,
                                                    Color32 col) {
    if (!InUnitRange(offset) || !CheckFactor(factor)) {
        return;
    }
    const std::int32_t start = OffsetStartRow(offset);
    // The band is cut at the top edge instead of wrapping round. With n = 128 and factor 4, offset
    // 0.75 paints rows 32 to 63, offset 0.1 paints rows 115 to 127, and offset 0 paints nothing.
    PaintRows(start, std::min(n_, start + n_ / factor), col);
}

void PixelArray::SetAllColorsSegmentVertical(std::int32_t index, std::int32_t factor, Color32 col) {
    if (!CheckBandIndex(index, factor)) {
        return;
    }
    // With n = 128 and factor 2, w is 32, so index 0 paints columns 0 to 31 and 64 to 95, half a
    // width apart.
    const std::int32_t w = n_ / (2 * factor);
    SetAllColorsSegment(w * index, w * (index + 1), 0, n_, col);
    SetAllColorsSegment(w * (index + factor), w * (index + factor + 1), 0, n_, col);
}

void PixelArray::SetAllStickerHorizontalOffse(float offset, std::int32_t factor,
                                              const PixelArray& arrStencil) {
    if (!InUnitRange(offset) || !CheckFactor(factor)) {
        return;
    }
    const std::int32_t start = OffsetStartRow(offset);
    SetAllColorsArraySegment(0, n_, start, std::min(n_, start + n_ / factor), arrStencil);
}

void PixelArray::SetAllColorsArraySegment(std::int32_t xStart, std::int32_t xEnd,
                                          std::int32_t yStart, std::int32_t yEnd,
                                          const PixelArray& arrStencil) {
    for (std::int32_t x = xStart; x < xEnd; ++x) {
        for (std::int32_t y = yStart; y < yEnd; ++y) {
            // Both buffers are addressed by the same x and y, each with its own row width; an
            // index past the stencil's end writes the opaque black that GetColor returns.
            SetColor(x, y, arrStencil.GetColor(x, y));
        }
    }
}

MyPoint PixelArray::GetMyPointOffSet(Vector2 offset, Vector2 pointCoord) const {
    const float width = static_cast<float>(n_);
    // Point and scroll are rounded separately. With n = 128, offset (0.25, 0.75) moves point (10,
    // 20) to (-22, 52).
    const std::int32_t x = Mathf::RoundToInt(pointCoord.x) + Mathf::RoundToInt(-offset.x * width);
    const std::int32_t y =
        Mathf::RoundToInt(pointCoord.y) + Mathf::RoundToInt((1.0f - offset.y) * width);
    if (n_ <= 0) {
        return {x, y}; // no row width to wrap by; avoids a division by zero
    }
    return {x % n_, y % n_};
}
