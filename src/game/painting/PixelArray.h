#pragma once

#include "game/core/MyPoint.h"
#include "platform/math/Color32.h"
#include "platform/math/Vector2.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Texture2D.h"

#include <cstdint>
#include <utility>

// A painting buffer: a flat array of RGBA32 pixels, row after row with row 0 the bottom row,
// plus its row width n. The array is shared, never copied, so the painter writes straight into
// the array it read from a texture and hands the same array back for the upload.
//
// Only the linear index x + y * n is range-checked, so an x outside the row addresses the
// neighbouring row; brush masks rely on that. Out-of-range accesses log and are ignored.
//
// The buffer keeps the rectangle of the pixels written since it was last taken, so that a
// texture sharing the array uploads only that part. Writes through SetColor and the band
// operations count themselves; code writing the array directly reports with MarkChanged.
class PixelArray {
public:
    PixelArray() = default;

    // Adopts the array (shared, not copied) and its row width; nothing counts as written yet.
    void SetArray(std::int32_t n, PixelBuffer array) {
        n_ = n;
        texPixels_ = std::move(array);
        changed_ = {};
    }
    const PixelBuffer& GetArray() const { return texPixels_; }
    // Drops the array; n keeps its value.
    void ClearArray() { texPixels_.reset(); }
    std::int32_t n() const { return n_; }

    void SetColor(std::int32_t x, std::int32_t y, Color32 col) {
        const std::int64_t index = Index(x, y);
        if (index >= 0 && index < Size()) {
            (*texPixels_)[static_cast<std::size_t>(index)] = col;
            MarkPixel(x, y);
        } else {
            LogSetColorOutOfRange(x, y);
        }
    }

    // Opaque black for an index outside the array.
    Color32 GetColor(std::int32_t x, std::int32_t y) const {
        const std::int64_t index = Index(x, y);
        if (index >= 0 && index < Size()) {
            return (*texPixels_)[static_cast<std::size_t>(index)];
        }
        LogGetColorOutOfRange(x, y);
        return {0, 0, 0, 255};
    }

    // Counts the pixels of [x0, x1] x [y0, y1] (inclusive) as written. A column outside the row
    // stands for the neighbouring row's pixel, so such a block counts as whole rows.
    void MarkChanged(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
    // The rectangle written since the last TakeChanged (empty when none), in buffer pixels.
    const PixelRect& changed() const { return changed_; }
    PixelRect TakeChanged() { return std::exchange(changed_, {}); }

    // Share of pixels equal to color in all four channels, in whole percent (halves to even).
    std::int32_t TextureColorPercent(Color32 color) const;

    // The n x n square from row 0 (the buffer is taken to be square).
    void SetAllColors(Color32 col);
    void SetAllColorsSegment(std::int32_t xStart, std::int32_t xEnd, std::int32_t yStart,
                             std::int32_t yEnd, Color32 col);
    // Horizontal band number index of factor equal bands.
    void SetAllColorsSegmentHorizontal(std::int32_t index, std::int32_t factor, Color32 col);
    // One band's height of rows starting at (1 - offset) of the height; offset in 0 ... 1.
    void SetAllColorsSegmentHorizontalOffse(float offset, std::int32_t factor, Color32 col);
    // Vertical bands index and index + factor of 2 * factor equal bands.
    void SetAllColorsSegmentVertical(std::int32_t index, std::int32_t factor, Color32 col);
    // Like SetAllColorsSegmentHorizontalOffse, copying the rows from arrStencil.
    void SetAllStickerHorizontalOffse(float offset, std::int32_t factor,
                                      const PixelArray& arrStencil);
    // Copies the rectangle [xStart, xEnd) x [yStart, yEnd) from arrStencil, pixel for pixel.
    void SetAllColorsArraySegment(std::int32_t xStart, std::int32_t xEnd, std::int32_t yStart,
                                  std::int32_t yEnd, const PixelArray& arrStencil);

    // A point given relative to a stencil scrolled by offset (fractions of the width), in
    // buffer coordinates. The remainder keeps the sign of the sum, so x may come out negative;
    // the stencil painter wraps such columns itself.
    MyPoint GetMyPointOffSet(Vector2 offset, Vector2 pointCoord) const;

private:
    // 64-bit so that far-off coordinates are reported instead of overflowing.
    std::int64_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * n_;
    }
    std::int64_t Size() const {
        return texPixels_ ? static_cast<std::int64_t>(texPixels_->size()) : 0;
    }

    void MarkPixel(std::int32_t x, std::int32_t y) {
        if (x >= 0 && x < n_) {
            changed_ = changed_.Union({x, y, 1, 1});
        } else {
            MarkChanged(x, y, x, y);
        }
    }

    // Kept out of line so the hot path builds no message.
    void LogSetColorOutOfRange(std::int32_t x, std::int32_t y) const;
    void LogGetColorOutOfRange(std::int32_t x, std::int32_t y) const;
    // Band operations divide by the factor; a factor below 1 is logged and paints nothing.
    static bool CheckFactor(std::int32_t factor);
    static bool CheckBandIndex(std::int32_t index, std::int32_t factor);
    // Rows [yStart, yEnd) across the whole width.
    void PaintRows(std::int32_t yStart, std::int32_t yEnd, Color32 col);
    // First row of an offset band: nearest((1 - offset) * n).
    std::int32_t OffsetStartRow(float offset) const;

    PixelBuffer texPixels_;
    std::int32_t n_ = 0;
    PixelRect changed_;
};
