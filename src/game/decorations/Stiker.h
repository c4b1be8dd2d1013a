#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <optional>

struct StikerItem;

// A placed sticker (or the item list's preview): shows one cell of the sticker atlas and
// carries the design record it was made from.
class Stiker : public Behaviour {
public:
    // The material slot that shows the atlas.
    static constexpr std::string_view kAtlasSlot = "_node_2";
    // Cells per side of the atlas when no sprite list tells otherwise.
    static constexpr int kDefaultAtlasSide = 8;

    std::shared_ptr<StikerItem> dataItem;
    std::int32_t pozicijaStikeraX = 0;
    std::int32_t pozicijaStikeraY = 0;

    // The cell's texture offset in an atlas of side x side cells; rows count from the top.
    static Vector2 CellOffset(int x, int y, int side);
    // Cells per side of the atlas: the square root of the sticker sprite count.
    static int AtlasSide();

    void SetStiker(const std::shared_ptr<StikerItem>& data);
    void SetStiker(std::int32_t indexTexX, std::int32_t indexTexY);
    void SetStiker(Vector3 pos, Vector3 scale, Vector3 angles, std::int32_t indexTexX,
                   std::int32_t indexTexY);
    void SetStikerXML(const std::shared_ptr<StikerItem>& data);
    // The record with the instance's current local placement written into it (the same record,
    // not a copy).
    std::shared_ptr<StikerItem> GetDataItem();

    void Fields(FieldVisitor& visitor) override;

private:
    void ShowPreviewSprite(int side);
    void ShowAtlasCell(int side);
};
