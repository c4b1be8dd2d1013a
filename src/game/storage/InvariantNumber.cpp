#include "game/storage/InvariantNumber.h"

#include <charconv>

namespace {

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string InvariantNumber::FormatFloat(float value) {
    // to_chars never looks at the locale; "general" with precision 7 is printf's "%.7g".
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        // ASCII only: the locale's toupper is exactly what must not be consulted.
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::string InvariantNumber::FormatInt(std::int32_t value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> InvariantNumber::ParseFloat(std::string_view text) {
    return ParseWhole<float>(text);
}

std::optional<std::int32_t> InvariantNumber::ParseInt(std::string_view text) {
    return ParseWhole<std::int32_t>(text);
}
