/*
 * Inserts line breaks into text by counting characters or columns, with no font measurement. Both
 * methods return short text unchanged and otherwise copy it in one pass, with n tracking how much
 * of the current line is used. One breaks at spaces, the other between characters.
 */
#include "game/text/LineWrap.h"

#include <string_view>

namespace {

bool IsFullWidth(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Punctuation that must not begin a line.
bool IsClosing(char32_t c) {
    constexpr std::u32string_view kClosing = U"。、，．！？：；）」』】〉》〕ー…,.!?:;)";
    return kClosing.find(c) != std::u32string_view::npos;
}

int Columns(const std::u32string& text) {
    int n = 0;
    for (const char32_t c : text) {
        n += IsFullWidth(c) ? 2 : 1;
    }
    return n;
}

} // namespace

std::u32string LineWrap::AtSpaces(const std::u32string& text, int width) {
    if (static_cast<int>(text.size()) <= width) {
        return text;
    }
    std::u32string result;
    int n = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U' ', start);
        const bool last = end == std::u32string::npos;
        if (last) {
            end = text.size();
        }
        const int len = static_cast<int>(end - start);
        // The comparison is strict. With width 10, "hello big world" takes n to 6 and then 10;
        // "world" would make 15, so the break goes before it and n restarts at 6.
        if (len + n < width) {
            n += len + 1;
        } else {
            result += U'\n';
            n = len + 1;
        }
        result.append(text, start, end - start);
        if (last) {
            break;
        }
        result += U' ';
        start = end + 1;
    }
    return result;
}

std::u32string LineWrap::BetweenCharacters(const std::u32string& text, int width) {
    if (Columns(text) <= width) {
        return text;
    }
    std::u32string result;
    int n = 0;
    for (const char32_t c : text) {
        const int w = IsFullWidth(c) ? 2 : 1;
        // With width 25, twelve full-width characters use 24 columns and a thirteenth would make
        // 26, so it starts a new line. Closing punctuation may overrun the width.
        if (c == U'\n') {
            n = 0;
        } else if (n + w > width && n > 0 && !IsClosing(c)) {
            result += U'\n';
            n = 0;
            if (c == U' ') {
                continue;
            }
        }
        result += c;
        n += c == U'\n' ? 0 : w;
    }
    return result;
}
