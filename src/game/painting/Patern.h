#pragma once

#include "game/core/PaternItem.h"
#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

#include <memory>
#include <vector>

struct Sprite;

// One pattern of a pattern list: its child "Mask/Image" shows the pattern's thumbnail tinted
// in the item's colour.
class Patern : public Behaviour {
public:
    PaternItem dataItem;
    // The pattern thumbnails, a g x g sheet listed row by row from the top.
    std::vector<std::shared_ptr<Sprite>> listOfPatterns;

    void Fields(FieldVisitor& visitor) override;

    // Shows data's thumbnail in its colour. A cell outside the list shows no picture (logged).
    void SetPatern(const PaternItem& data);
    void SetColor(Color color);

    // The list index of cell (x, y) of a g x g sheet whose rows count from the bottom; -1 when
    // the cell is off the sheet.
    static int ThumbnailIndex(int x, int y, std::size_t spriteCount);
};
