#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers in the game's XML files have one invariant form whatever the process locale says:
// floats like printf's "%.7G" (decimal point, up to 7 significant digits, "1E-05"), integers in
// plain decimal. Files written on a machine with a decimal comma therefore read the same
// everywhere.
class InvariantNumber {
public:
    static std::string FormatFloat(float value);
    static std::string FormatInt(std::int32_t value);
    static std::string FormatFlag(bool value) { return value ? "1" : "0"; }

    // The whole text must be the number: no spaces, no group separators, no leading "+".
    // Values outside the type's range are rejected.
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<std::int32_t> ParseInt(std::string_view text);
};
