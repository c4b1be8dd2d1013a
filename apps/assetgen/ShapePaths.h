#pragma once

#include <cairo.h>

#include <string_view>

// Vector motifs shared by stickers, stencils, stamps and tattoos. Each adds a closed path
// centred on (cx, cy) that fits a box of the given size; the caller fills or strokes it.
enum class Motif {
    Heart,
    Star,
    Flower,
    Butterfly,
    Bow,
    Circle,
    Moon,
    Drop,
    Leaf,
    Diamond,
    Lightning,
    Cherry,
    Strawberry,
    Lemon,
    Apple,
    Cat,
    Bunny,
    Bear,
    Paw,
    Sun,
    Crown,
    Cloud,
    Note,
    Snowflake
};

void MotifPath(cairo_t* cr, Motif motif, double cx, double cy, double size);

// Capital letters from a small stroke font (A E I L N O R T V and space), stroked with the
// current source; y is the baseline, height the capital height. Returns the advance.
double StrokeText(cairo_t* cr, std::string_view text, double x, double y, double height,
                  double weight);
double StrokeTextWidth(std::string_view text, double height);
