/*
 * Turns widths and a scroll offset into show or hide flags, by adding up widths from the content's
 * start and comparing the running sums with the view's edges widened by a margin.
 */
#include "game/storage/LazyLoadWindow.h"

float LazyLoadWindow::RowOffset(float position, float contentWidth, float viewWidth) {
    return position > 0.001f ? (contentWidth - viewWidth) * position : 0.0f;
}

std::vector<bool> LazyLoadWindow::RowShown(std::span<const float> widths, float firstWidth,
                                           float spacing, float offset, float viewWidth) {
    std::vector<bool> shown;
    shown.reserve(widths.size());
    float lead = firstWidth + spacing;
    float sum = 0.0f;
    for (const float width : widths) {
        const float w = width + spacing;
        sum += w;
        lead += w;
        const bool rightOfView = sum > offset + viewWidth + w;
        const bool leftOfView = lead < offset - w;
        shown.push_back(!rightOfView && !leftOfView);
    }
    return shown;
}

// group runs one cell ahead of sum, so the right edge is tested early. With cells and columns 100
// wide, spacing 10, offset 0 and view 300, the limit is 630 and the first four columns show (group
// 550, then 660); tight columns have the limit 466.1 and three show.
std::vector<bool> LazyLoadWindow::GridShown(std::span<const Column> columns, float cellWidth,
                                            float spacing, float offset, float viewWidth,
                                            bool narrow) {
    std::vector<bool> shown;
    shown.reserve(columns.size());
    float group = cellWidth + spacing;
    float sum = 0.0f;
    for (const Column& column : columns) {
        const float w = column.width + spacing;
        const bool tight = narrow || column.live;
        const float start = tight ? offset + 0.5f * w : offset - w;
        const float margin = tight ? 1.51f * w : 3.0f * w;
        group += w;
        sum += w;
        shown.push_back(!(group > offset + viewWidth + margin || sum < start));
    }
    return shown;
}
