#pragma once

#include <span>
#include <vector>

// Which entries of a sideways-scrolling list are near enough to the view to show their pictures,
// all in the content's units. Entries to the right count as near while they begin within one
// entry of the view's right edge; entries to the left while their right edge lies within one
// entry plus the list's first entry of the view's left edge.
class LazyLoadWindow {
public:
    // How far the content is scrolled: 0 up to a normalized position of 0.001 (a list at rest
    // at its start reads a hair above 0), else (content - view) x position.
    static float RowOffset(float position, float contentWidth, float viewWidth);

    // One flag per active entry of a row layout: shown (true) or hidden. firstWidth is the
    // width of the content's first child, active or not.
    static std::vector<bool> RowShown(std::span<const float> widths, float firstWidth,
                                      float spacing, float offset, float viewWidth);

    // One column of a grid, decided from its first entry.
    struct Column {
        float width = 0.0f;
        // Entries drawn live in 3D (the polish bottles) take a narrower margin.
        bool live = false;
    };
    // One flag per column. cellWidth is the grid's cell width; narrow is set in the modes whose
    // entries are all drawn live (rhinestones, rings).
    static std::vector<bool> GridShown(std::span<const Column> columns, float cellWidth,
                                       float spacing, float offset, float viewWidth, bool narrow);
};
