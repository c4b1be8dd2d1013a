#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the text box and the bubbles need of a language: its code ("eng", "ar", "zh" ...) and
// its numbered messages (message n at index n), in reading order and not yet shaped: the text
// box wraps first and shapes right-to-left text itself.
struct BubbleLanguage {
    std::string code;
    std::vector<std::string> messages;

    // Message n, or "" when the language has fewer messages.
    std::string Message(std::size_t n) const { return n < messages.size() ? messages[n] : ""; }
};

// The code of the language chosen now, and that language with its messages. Until the game has
// a language manager they are English and the English file's messages.
std::string ChosenLanguageCode();
BubbleLanguage CurrentBubbleLanguage();

// The "message" elements of "XML/Languages/Language_" + code, in file order; empty when the
// file is missing or unreadable.
std::vector<std::string> ReadLanguageMessages(std::string_view code);
