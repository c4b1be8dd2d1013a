/*
 * Carries a stone's mesh name and its two colours between XML attributes and a CirkonItem. Read
 * builds a new stone and fills its colours through ReadColors, which can also be used alone on an
 * existing one.
 */
#include "game/storage/StoneColors.h"

#include "game/storage/XmlFields.h"

namespace {

constexpr float kByte = 255.0f;

} // namespace

void StoneColors::ReadColors(const XmlFields& in, CirkonItem& stone) {
    const float red = in.Float("red");
    const float green = in.Float("green");
    const float blue = in.Float("blue");
    const float alpha = in.Float("alpha");
    // Red alone picks the scale for all three channels: 255 and 51 become 1.0 and 0.2, while 1.0
    // and 0.2 stay as they are.
    if (red < 2.0f) {
        stone.baseColor = {red, green, blue, alpha};
    } else {
        stone.baseColor = {red / kByte, green / kByte, blue / kByte, alpha};
    }
    stone.refractionColor = {in.Float("red2") / kByte, in.Float("green2") / kByte,
                             in.Float("blue2") / kByte, in.Float("alpha2")};
}

std::shared_ptr<CirkonItem> StoneColors::Read(pugi::xml_node element) {
    const XmlFields in(element);
    auto stone = std::make_shared<CirkonItem>();
    stone->mesh = in.String("mesh");
    ReadColors(in, *stone);
    return stone;
}

void StoneColors::Write(pugi::xml_node element, const CirkonItem& stone) {
    XmlAttributeWriter(element)
        .String("mesh", stone.mesh)
        .Float("red", stone.baseColor.r)
        .Float("green", stone.baseColor.g)
        .Float("blue", stone.baseColor.b)
        .Float("alpha", stone.baseColor.a)
        .Float("red2", stone.refractionColor.r * kByte)
        .Float("green2", stone.refractionColor.g * kByte)
        .Float("blue2", stone.refractionColor.b * kByte)
        .Float("alpha2", stone.refractionColor.a);
}
