#pragma once

#include "game/text/LanguageFile.h"

#include <string>
#include <vector>

// One language file aligned on the English key set.
struct AlignedLanguage {
    std::vector<LanguageEntry> entries;
    std::vector<std::string> added;   // keys missing from the file, given the English text
    std::vector<std::string> dropped; // keys English does not have
};

// The entries in the English file's order: each English key with the language's value of that
// key (the first one, matched by key, not by position), or the English value when it has none.
// The language's own messages are kept whatever their number; a missing notification is the
// English one.
AlignedLanguage AlignOnEnglish(const std::vector<LanguageEntry>& english,
                               const std::vector<LanguageEntry>& language);
