/*
 * Rebuilds a translation around the English key set and reports how the two differ. The language's
 * entries are first split into a lookup table and a list of numbered entries. English is then
 * walked for order and fallback values, the numbered entries go to the end, and a last step
 * supplies a missing notification.
 */
#include "game/text/LanguageAlignment.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

bool IsNumbered(const std::string& key) {
    return key == "message" || key == "notification";
}

} // namespace

AlignedLanguage AlignOnEnglish(const std::vector<LanguageEntry>& english,
                               const std::vector<LanguageEntry>& language) {
    std::map<std::string, std::string> values;
    std::vector<LanguageEntry> numbered;
    for (const LanguageEntry& entry : language) {
        if (IsNumbered(entry.key)) {
            numbered.push_back(entry);
        } else {
            values.emplace(entry.key, entry.value);
        }
    }
    AlignedLanguage aligned;
    std::set<std::string> englishKeys;
    for (const LanguageEntry& entry : english) {
        // English messages and notifications are passed over here, so a language with fewer
        // messages gets none added. A repeated English key yields one entry.
        if (IsNumbered(entry.key) || !englishKeys.insert(entry.key).second) {
            continue;
        }
        const auto found = values.find(entry.key);
        if (found == values.end()) {
            aligned.added.push_back(entry.key);
            aligned.entries.push_back(entry);
        } else {
            aligned.entries.push_back({entry.key, found->second});
        }
    }
    // The map is sorted, so dropped comes out in key order, not in file order.
    for (const auto& [key, value] : values) {
        if (!englishKeys.contains(key)) {
            aligned.dropped.push_back(key);
        }
    }
    aligned.entries.insert(aligned.entries.end(), numbered.begin(), numbered.end());
    // A file without a notification gets the English one.
    const auto isNotification = [](const LanguageEntry& e) { return e.key == "notification"; };
    const auto englishNotification = std::find_if(english.begin(), english.end(), isNotification);
    if (englishNotification != english.end() &&
        std::none_of(numbered.begin(), numbered.end(), isNotification)) {
        aligned.added.push_back(englishNotification->key);
        aligned.entries.push_back(*englishNotification);
    }
    return aligned;
}
