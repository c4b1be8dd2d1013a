#pragma once

#include "platform/math/Color.h"
#include "platform/math/Color32.h"

#include <cstdint>
#include <span>

// Which side of the skin a tattoo goes on: as drawn, mirrored across the skin texture's
// width, or both.
enum class TattooSide : std::int32_t { Levo = 0, Desno = 1, Obostrano = 2 };

// A pixel array with its size, row 0 at the bottom.
template <class Pixel>
struct TattooImage {
    std::span<Pixel> pixels;
    int width = 0;
    int height = 0;
};

// Where and how one cell of a sheet of 4 x 4 cells is laid on the skin.
struct TattooPlacement {
    int cellX = 0;
    int cellY = 0; // cell rows count from the bottom
    int x0 = 0;    // skin pixel of the cell's lower-left corner
    int y0 = 0;
    Color ink = Color::black();
    TattooSide side = TattooSide::Levo;
};

// The ink-tinted sheet pixel s laid over skin pixel b with their alphas as weights; the skin
// keeps its alpha.
Color32 BlendTattooPixel(Color32 b, Color32 s, Color ink);

// Blends the cell into skin in place. The colour of a mirrored pixel comes from the skin at the
// unmirrored place (column skin.width - x0 - j gets the blend of column x0 + j). A pixel whose
// reads or writes fall outside either image is logged and skipped; a sheet narrower than 4
// pixels blends nothing. Returns the number of pixels skipped.
int BlendTattooCell(TattooImage<Color32> skin, TattooImage<const Color32> sheet,
                    const TattooPlacement& at);
