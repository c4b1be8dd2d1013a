/*
 * Converts between UTF-8 bytes and code points, replacing what is invalid instead of failing.
 * Decoding takes one sequence at a time: the lead byte gives the length, each continuation byte
 * adds six bits, and the finished value is checked before it is accepted. Encoding goes through
 * Append, which picks one to four bytes by the size of the code point.
 */
#include "platform/text/Utf8.h"

namespace {

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Length of the sequence a lead byte starts, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they are refused as lead bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool IsScalar(char32_t cp) {
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// Decodes one sequence at text[i]; returns its length, or 0 when it is malformed.
int DecodeOne(std::string_view text, std::size_t i, char32_t& cp) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = SequenceLength(lead);
    // The length is checked against the end here, so the loop below can read its continuation
    // bytes without a bounds test.
    if (length == 0 || i + std::size_t(length) > text.size()) {
        return 0;
    }
    if (length == 1) {
        cp = lead;
        return 1;
    }
    // The mask keeps the lead byte's payload bits. For length 3 it is 0x0F, so E2 82 AC gives 0x2,
    // then 0x82, then 0x20AC.
    char32_t value = lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(text[i + std::size_t(k)]);
        if (!IsContinuation(b)) {
            return 0;
        }
        value = (value << 6) | (b & 0x3F);
    }
    // Indexed by length: the smallest value that needs that many bytes. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kMinimum[length] || !IsScalar(value)) {
        return 0;
    }
    cp = value;
    return length;
}

} // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Each code point uses up at least one byte, so this is enough for any input.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        const int length = DecodeOne(text, i, cp);
        if (length > 0) {
            out.push_back(cp);
            i += std::size_t(length);
            continue;
        }
        // Skip the bad lead byte and the continuation bytes that hang off it.
        out.push_back(kReplacement);
        ++i;
        while (i < text.size() && IsContinuation(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (!IsScalar(cp)) {
        cp = kReplacement;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        Append(out, cp);
    }
    return out;
}
