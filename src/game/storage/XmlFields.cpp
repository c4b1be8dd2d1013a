/*
 * Reads and writes the attributes of one XML element with number forms that InvariantNumber
 * defines. The getters fetch through Required, parse the text and report bad input through NotA,
 * so a missing and a malformed value both end in XmlFormatError. The writer methods append to the
 * element and return the writer, so calls can be chained.
 */
#include "game/storage/XmlFields.h"

#include "game/storage/InvariantNumber.h"

bool XmlFields::Has(const char* name) const {
    return static_cast<bool>(node_.attribute(name));
}

// An attribute that is present but empty passes as ""; a missing one throws.
std::string XmlFields::String(const char* name) const {
    return Required(name).value();
}

std::int32_t XmlFields::Int(const char* name) const {
    const char* text = Required(name).value();
    const std::optional<std::int32_t> value = InvariantNumber::ParseInt(text);
    if (!value) {
        NotA("an integer", name, text);
    }
    // The dereference relies on NotA not returning.
    return *value;
}

float XmlFields::Float(const char* name) const {
    const char* text = Required(name).value();
    const std::optional<float> value = InvariantNumber::ParseFloat(text);
    if (!value) {
        NotA("a number", name, text);
    }
    return *value;
}

pugi::xml_attribute XmlFields::Required(const char* name) const {
    const pugi::xml_attribute attribute = node_.attribute(name);
    // pugixml gives a null handle for an unknown name, and its value reads as "", so without this
    // test a missing string would look empty.
    if (!attribute) {
        throw XmlFormatError(std::string("<") + node_.name() + "> has no attribute \"" + name +
                             "\"");
    }
    return attribute;
}

void XmlFields::NotA(const char* kind, const char* name, const char* value) const {
    throw XmlFormatError(std::string("<") + node_.name() + "> attribute \"" + name + "\" is not " +
                         kind + ": \"" + XmlText::Excerpt(value) + "\"");
}

XmlAttributeWriter& XmlAttributeWriter::String(const char* name,
                                               const std::optional<std::string>& value) {
    // An empty string is still written. Appending does not look for an existing name, so use each
    // name once per element.
    if (value) {
        node_.append_attribute(name).set_value(value->c_str());
    }
    return *this;
}

XmlAttributeWriter& XmlAttributeWriter::Int(const char* name, std::int32_t value) {
    node_.append_attribute(name).set_value(InvariantNumber::FormatInt(value).c_str());
    return *this;
}

XmlAttributeWriter& XmlAttributeWriter::Float(const char* name, float value) {
    node_.append_attribute(name).set_value(InvariantNumber::FormatFloat(value).c_str());
    return *this;
}

XmlAttributeWriter& XmlAttributeWriter::Flag(const char* name, bool value) {
    node_.append_attribute(name).set_value(InvariantNumber::FormatFlag(value).c_str());
    return *this;
}
