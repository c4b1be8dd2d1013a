#pragma once

#include <string>
#include <string_view>

// UTF-8 <-> code points for the text code. Malformed input (stray continuation bytes,
// overlong forms, surrogates, truncated sequences) decodes to U+FFFD, one per bad byte run,
// so a broken string still shows where it is broken instead of vanishing.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    static std::u32string Decode(std::string_view text);
    // Code points that are not valid scalar values are written as U+FFFD.
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t cp);
};
