#pragma once

#include <string>

// Where the block of lines sits in its rectangle: vertical part first, like the UI's anchors.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Wrap breaks lines at the rectangle's width; Overflow keeps each paragraph on one line.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate drops the lines that do not fit the rectangle's height; Overflow keeps them all.
enum class VerticalWrapMode { Truncate, Overflow };

// How the string's order relates to the screen.
//
// AsGiven: the string is already in display order (what the Arabic shaper returns: joined
// presentation forms, right-to-left text already reversed). Glyphs are placed left to right in
// string order; each script run is still shaped with HarfBuzz (marks, kerning) but nothing is
// reordered, so pre-shaped Arabic is not reversed a second time.
//
// Logical: the string is in reading order. Each paragraph gets the full bidirectional algorithm
// (base direction from its first strong letter), right-to-left runs are shaped right to left
// (HarfBuzz joins Arabic itself) and every line is reordered for display.
enum class TextDirection { AsGiven, Logical };

// What a text label asks of the layout. Markup is not interpreted: rich text is off, so
// "<b>" is drawn as written.
struct TextSettings {
    std::string fontFamily = "Noto Sans";
    std::string fontStyle = "Regular";
    int fontSize = 14;        // pixels per em
    float lineSpacing = 1.0f; // multiple of the font's line height
    float width = 160.0f;     // the rectangle, in pixels
    float height = 30.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // When set, fontSize is ignored and the largest size in [minSize, maxSize] whose lines fit
    // the rectangle without breaking a word is used (minSize when none fits).
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    TextDirection direction = TextDirection::AsGiven;
};
