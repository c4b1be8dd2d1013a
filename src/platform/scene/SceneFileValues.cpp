/*
 * Converts field values to and from the text that scene files hold. The numeric parsers rest on
 * ParseNumber, with ParseTuple splitting several numbers at white space first, and a value is
 * accepted when its whole text is used up. In the other direction General formats a float or
 * double and Join strings floats together with single spaces. Bad input comes back as nullopt, so
 * reporting it is left to the caller.
 */
#include "platform/scene/SceneFileValues.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>

namespace {

// Just the four white space characters of XML; std::isspace would also accept others and follow
// the C locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Returns a view into the caller's characters, so it is valid only as long as they are.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    T value{};
    const char* end = text.data() + text.size();
    // from_chars skips no white space and takes no leading '+', hence the trim before it and the
    // refusal of "+5". It stops at the first character that doesn't fit: "12px" leaves ptr at 'p',
    // short of end, and is refused. A number too large for T sets ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Exactly N numbers separated by white space.
template <class T, std::size_t N>
std::optional<std::array<T, N>> ParseTuple(std::string_view text) {
    std::array<T, N> out{};
    std::size_t count = 0;
    text = Trim(text);
    while (!text.empty()) {
        std::size_t cut = 0;
        while (cut < text.size() && !IsSpace(text[cut])) {
            ++cut;
        }
        // Tested before the write, so a surplus number can't run past the array: for N = 3, "1 2 3
        // 4" fails here when "4" comes up.
        if (count == N) {
            return std::nullopt;
        }
        auto part = ParseNumber<T>(text.substr(0, cut));
        if (!part) {
            return std::nullopt;
        }
        out[count++] = *part;
        text = Trim(text.substr(cut));
    }
    // Too few numbers, which includes empty text with a count of 0.
    if (count != N) {
        return std::nullopt;
    }
    return out;
}

// printf's %G without the locale: to_chars in general form, upper-case exponent. Precision 0
// asks for the shortest text that reads back exactly.
template <class T>
std::string General(T value, int precision) {
    if (value == 0) {
        value = 0; // no "-0"
    }
    // Given a fixed spelling here; from_chars ignores case for these words, so ParseNumber reads
    // them back.
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "INF" : "-INF";
    }
    char buffer[64];
    auto [ptr, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    std::string out(buffer, ec == std::errc() ? ptr : buffer);
    for (char& c : out) {
        // Turns "1e+20" into "1E+20". The cast matters because toupper is undefined for negative
        // char values.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

// The parts 1, 0.5 and -0 give "1 0.5 0", a form ParseTuple splits again.
std::string Join(std::initializer_list<float> parts) {
    std::string out;
    for (float part : parts) {
        if (!out.empty()) {
            out += ' ';
        }
        out += General(part, 7);
    }
    return out;
}

} // namespace

std::optional<bool> SceneFileValues::ParseFlag(std::string_view text) {
    text = Trim(text);
    if (text == "1") {
        return true;
    }
    if (text == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<int> SceneFileValues::ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<float> SceneFileValues::ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> SceneFileValues::ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

std::optional<Vector2> SceneFileValues::ParseVector2(std::string_view text) {
    auto v = ParseTuple<float, 2>(text);
    return v ? std::optional<Vector2>(Vector2((*v)[0], (*v)[1])) : std::nullopt;
}

std::optional<Vector3> SceneFileValues::ParseVector3(std::string_view text) {
    auto v = ParseTuple<float, 3>(text);
    return v ? std::optional<Vector3>(Vector3((*v)[0], (*v)[1], (*v)[2])) : std::nullopt;
}

std::optional<Vector4> SceneFileValues::ParseVector4(std::string_view text) {
    auto v = ParseTuple<float, 4>(text);
    return v ? std::optional<Vector4>(Vector4((*v)[0], (*v)[1], (*v)[2], (*v)[3])) : std::nullopt;
}

// The numbers are passed on in file order and are not normalised here. Vector writes x, y, z, w,
// so both sides must keep that order.
std::optional<Quaternion> SceneFileValues::ParseQuaternion(std::string_view text) {
    auto v = ParseTuple<float, 4>(text);
    return v ? std::optional<Quaternion>(Quaternion((*v)[0], (*v)[1], (*v)[2], (*v)[3]))
             : std::nullopt;
}

// Sets no range on the channels, unlike ParseColor32, so 1.5 is accepted. Alpha is required: three
// numbers are refused.
std::optional<Color> SceneFileValues::ParseColor(std::string_view text) {
    auto v = ParseTuple<float, 4>(text);
    return v ? std::optional<Color>(Color((*v)[0], (*v)[1], (*v)[2], (*v)[3])) : std::nullopt;
}

// Channels are read as int so that 256 or -1 can be refused; a bare cast to a byte would turn 256
// into 0.
std::optional<Color32> SceneFileValues::ParseColor32(std::string_view text) {
    auto v = ParseTuple<int, 4>(text);
    if (!v) {
        return std::nullopt;
    }
    for (int channel : *v) {
        if (channel < 0 || channel > 255) {
            return std::nullopt;
        }
    }
    auto byte = [](int c) { return static_cast<unsigned char>(c); };
    return Color32(byte((*v)[0]), byte((*v)[1]), byte((*v)[2]), byte((*v)[3]));
}

// Seven significant digits: 12345678 comes out as 1.234568E+07.
std::string SceneFileValues::Float(float value) {
    return General(value, 7);
}

std::string SceneFileValues::Double(double value) {
    return General(value, 0);
}

std::string SceneFileValues::Vector(const Vector2& v) {
    return Join({v.x, v.y});
}

std::string SceneFileValues::Vector(const Vector3& v) {
    return Join({v.x, v.y, v.z});
}

std::string SceneFileValues::Vector(const Vector4& v) {
    return Join({v.x, v.y, v.z, v.w});
}

std::string SceneFileValues::Vector(const Quaternion& q) {
    return Join({q.x, q.y, q.z, q.w});
}

std::string SceneFileValues::Colour(const Color& c) {
    return Join({c.r, c.g, c.b, c.a});
}

// Written as whole numbers, the form ParseColor32 requires, so Join and its float formatting are
// not used.
std::string SceneFileValues::Colour(const Color32& c) {
    return std::to_string(c.r) + ' ' + std::to_string(c.g) + ' ' + std::to_string(c.b) + ' ' +
           std::to_string(c.a);
}
