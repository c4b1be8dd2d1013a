/*
 * Reads a font's family name from an XML text resource and turns each failure into a warning and
 * nullopt.
 */
#include "game/text/FontResource.h"

#include "platform/io/Resources.h"
#include "platform/log/Debug.h"

#include <pugixml.hpp>

std::optional<std::string> LoadFontResource(std::string_view path) {
    const std::optional<std::string> text = Resources::LoadText(path);
    pugi::xml_document doc;
    if (!text || !doc.load_string(text->c_str())) {
        Debug::LogWarning("the font resource " + std::string(path) + " is missing or unreadable");
        return std::nullopt;
    }
    const pugi::xml_node font = doc.child("Font");
    // A missing "Font" element or "family" attribute also reads as "", so one test covers both.
    const std::string family = font.attribute("family").as_string();
    if (family.empty()) {
        Debug::LogWarning("the resource " + std::string(path) + " is not a font");
        return std::nullopt;
    }
    return family;
}
