#pragma once

#include "platform/text/TextLayout.h"
#include "platform/text/TextSettings.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

#include <optional>
#include <string>

// A label: UTF-8 text laid out in the element's rectangle with the current TextEngine. Glyphs
// are rasterised at the size they appear on screen (font size times the canvas scale) and
// placed back in canvas units, so scaled canvases stay sharp. Best fit picks the largest size
// between the minimum and maximum whose lines fit. Right-to-left text: pre-shaped display-order
// strings (the Arabic shaper's output) use direction AsGiven; strings in reading order use
// Logical, which reorders each line.
class Text : public Graphic, public ILayoutElement {
public:
    std::string text;
    std::string font = "Noto Sans";
    std::string fontStyle = "Regular";
    int fontSize = 14;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    TextDirection direction = TextDirection::AsGiven;

    Text();

    // The layout for the current text, settings and rectangle (cached until one changes); null
    // without a TextEngine.
    const TextLayoutResult* Layout();

    void Populate(UiGeometry& geometry) override;
    float GetPreferredSize(int axis) const override;
    float GetMinSize(int /*axis*/) const override { return 0.0f; }

    void Fields(FieldVisitor& visitor) override;

private:
    float ScreenScale() const;
    TextSettings Settings(float scale) const;

    struct Cache {
        std::string text;
        TextSettings settings;
        const void* engine = nullptr;
        TextLayoutResult result;
    };
    std::optional<Cache> cache_;
    // The unwrapped (width) and wrapped-at-width (height) layouts the layout pass asks for.
    mutable std::optional<Cache> preferredCache_[2];
};
