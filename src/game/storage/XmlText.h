#pragma once

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

// A game XML document that cannot be used: not well-formed, no root element, too deep, or a
// field missing or malformed. The message says what and where, for the log.
class XmlFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parsing and printing of the game's small XML documents (catalogue, designs, index).
class XmlText {
public:
    // None of the game's documents nests deeper than four elements; anything far deeper is junk
    // and is refused before any reader walks it.
    static constexpr int kMaxDepth = 64;

    // Throws XmlFormatError when the text is not well-formed, has no root element or nests
    // deeper than kMaxDepth. A UTF-8 byte-order mark is accepted.
    static void Parse(std::string_view text, pugi::xml_document& doc);

    // Starts a document with the declaration `<?xml version="1.0" encoding="utf-8"?>`.
    static void AddDeclaration(pugi::xml_document& doc);

    // UTF-8 without byte-order mark, indented with two spaces.
    static std::string Print(const pugi::xml_document& doc);

    // A value cut to a readable length for log lines (junk files can hold megabytes).
    static std::string Excerpt(std::string_view value);
};
