#pragma once

#include "game/core/CirkonItem.h"

#include <pugixml.hpp>

#include <memory>

class XmlFields;

// The colours of a "CIRKONI" element, shared by catalogue rhinestones, catalogue jewel stones
// and the jewel stones of design files.
//
// Reading: the base colour from "red", "green", "blue", "alpha" is taken as 0..1 when red < 2,
// otherwise red, green and blue are 0..255 and alpha stays as it is. The refraction colour's
// "red2", "green2", "blue2" are always 0..255, "alpha2" as it is.
//
// Writing stores the base colour as it is and the refraction channels scaled by 255, the scale
// the reader undoes, so a jewel survives any number of save-and-reopen cycles.
class StoneColors {
public:
    // Throws XmlFormatError for a missing or malformed channel.
    static void ReadColors(const XmlFields& in, CirkonItem& stone);
    // A jewel stone: "mesh" and the colours; no id, no price.
    static std::shared_ptr<CirkonItem> Read(pugi::xml_node element);
    static void Write(pugi::xml_node element, const CirkonItem& stone);
};
