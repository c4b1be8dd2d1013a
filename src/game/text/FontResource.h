#pragma once

#include <optional>
#include <string>
#include <string_view>

// A font resource names a family of the text engine: Resources/<path>.xml holding
// <Font family="..."/>. The family is none when the resource is missing or is not a font
// (another document, no family), so callers keep the font they had.
std::optional<std::string> LoadFontResource(std::string_view path);
