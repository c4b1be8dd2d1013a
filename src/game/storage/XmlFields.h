#pragma once

#include "game/storage/XmlText.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>

// Typed access to the attributes of one element, in the invariant number forms. Every getter
// throws XmlFormatError naming the element and attribute when the value is missing or is not a
// number of the asked type, so a reader can abort at the first bad field.
class XmlFields {
public:
    explicit XmlFields(pugi::xml_node node) : node_(node) {}

    bool Has(const char* name) const;
    std::string String(const char* name) const;
    std::int32_t Int(const char* name) const;
    float Float(const char* name) const;

private:
    pugi::xml_attribute Required(const char* name) const;
    [[noreturn]] void NotA(const char* kind, const char* name, const char* value) const;

    pugi::xml_node node_;
};

// Writes attributes in the order of the calls, numbers in the invariant forms. Absent strings
// leave their attribute out.
class XmlAttributeWriter {
public:
    explicit XmlAttributeWriter(pugi::xml_node node) : node_(node) {}

    XmlAttributeWriter& String(const char* name, const std::optional<std::string>& value);
    XmlAttributeWriter& Int(const char* name, std::int32_t value);
    XmlAttributeWriter& Float(const char* name, float value);
    XmlAttributeWriter& Flag(const char* name, bool value);

private:
    pugi::xml_node node_;
};
