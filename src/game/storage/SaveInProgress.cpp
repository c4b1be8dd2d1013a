/*
 * Keeps a set of save numbers as one text in the settings, with no copy in memory. Begin and End
 * each read the whole list through Numbers, change it and write it back through Store. The
 * start-up load reads the marks to find interrupted saves and clears them once it has dealt with
 * them.
 */
#include "game/storage/SaveInProgress.h"

#include "platform/io/PlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>

namespace {

constexpr const char* kKey = "SavesInProgress";

void Store(const std::vector<std::int32_t>& numbers) {
    if (numbers.empty()) {
        PlayerPrefs::DeleteKey(kKey);
        return;
    }
    std::string text;
    for (std::int32_t n : numbers) {
        // The separator goes only between numbers: 4 and 9 become "4 9".
        text += (text.empty() ? "" : " ") + std::to_string(n);
    }
    PlayerPrefs::SetString(kKey, text);
}

} // namespace

std::vector<std::int32_t> SaveInProgress::Numbers() {
    std::istringstream words(PlayerPrefs::GetString(kKey));
    std::vector<std::int32_t> numbers;
    for (std::string word; words >> word;) {
        std::int32_t n = 0;
        const char* end = word.data() + word.size();
        const auto [ptr, ec] = std::from_chars(word.data(), end, n);
        // The whole word must be used up: from_chars reads 7 from "7a" but stops before the end,
        // so the word is dropped.
        if (ec == std::errc() && ptr == end && n >= 0) {
            numbers.push_back(n);
        }
    }
    // unique removes only neighbouring duplicates, so the sort has to come first.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

void SaveInProgress::Begin(std::int32_t n) {
    std::vector<std::int32_t> numbers = Numbers();
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) {
        numbers.push_back(n);
    }
    Store(numbers);
    PlayerPrefs::Save();
}

void SaveInProgress::End(std::int32_t n) {
    std::vector<std::int32_t> numbers = Numbers();
    std::erase(numbers, n);
    Store(numbers);
}

// Does not commit the settings itself.
void SaveInProgress::Clear() {
    PlayerPrefs::DeleteKey(kKey);
}
