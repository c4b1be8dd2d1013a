#pragma once

#include <clocale>
#include <cstdio>
#include <string>

// Switches the C locale to the first available one of a few decimal-comma locales for the
// scope, and back after. active() is false when the machine has none of them.
class ScopedLocale {
public:
    ScopedLocale() : old_(std::setlocale(LC_ALL, nullptr)) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                active_ = DecimalComma();
                return;
            }
        }
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    bool active() const { return active_; }

private:
    // The locale really changes printf, so code that leaned on it would show it.
    static bool DecimalComma() {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 0.5);
        return std::string(text) == "0,5";
    }

    std::string old_;
    bool active_ = false;
};
