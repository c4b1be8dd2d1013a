#pragma once

#include <cstdint>
#include <vector>

// The numbers of the saves that have started writing files but not yet finished their
// thumbnail, kept in the settings store ("SavesInProgress", numbers separated by spaces). A save
// cut short by a crash or a full disk is then found at the next start by its number alone,
// without reading every design.
class SaveInProgress {
public:
    // Adds n and commits the settings, so the mark is on disk before the save's first file.
    static void Begin(std::int32_t n);
    // Removes n (not committed at once: a mark that outlives a crash only costs a check).
    static void End(std::int32_t n);
    // The marked numbers, ascending; unreadable words are ignored.
    static std::vector<std::int32_t> Numbers();
    // Removes every mark.
    static void Clear();
};
