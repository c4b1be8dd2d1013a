#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One language file: every element under the root is an entry, its name the key and its text
// the value, in document order ("message" repeats; an empty element is an empty value).
struct LanguageEntry {
    std::string key;
    std::string value;
};

// The entries of the file's text; the parser's error when it is not well-formed XML.
struct LanguageFileRead {
    std::vector<LanguageEntry> entries;
    std::string error;
    bool ok = false;
};

LanguageFileRead ReadLanguageFile(std::string_view xml);

// The document the files are written as: root "XML", one element per entry, in order.
std::string WriteLanguageFile(const std::vector<LanguageEntry>& entries);
