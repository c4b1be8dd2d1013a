/*
 * Converts between language XML and a flat list of key and value pairs, using pugixml. Reading
 * keeps the order and repeated keys but does not check the root's name. Writing builds a fresh
 * document from the entries alone.
 */
#include "game/text/LanguageFile.h"

#include <pugixml.hpp>

#include <sstream>

LanguageFileRead ReadLanguageFile(std::string_view xml) {
    LanguageFileRead read;
    pugi::xml_document doc;
    // Input with no root element, such as an empty buffer, also fails to parse, so ok implies
    // there was a root to walk.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        read.error = parsed.description();
        return read;
    }
    // Each element is read on its own, so an empty one holds "" and never takes the next
    // element's text.
    for (const pugi::xml_node node : doc.document_element().children()) {
        if (node.type() == pugi::node_element) {
            read.entries.push_back({node.name(), node.text().get()});
        }
    }
    read.ok = true;
    return read;
}

std::string WriteLanguageFile(const std::vector<LanguageEntry>& entries) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("XML");
    for (const LanguageEntry& entry : entries) {
        root.append_child(entry.key.c_str()).text().set(entry.value.c_str());
    }
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}
