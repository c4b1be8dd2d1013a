#pragma once

#include "game/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

// One entry of the saved-designs index; indexName names the design's files.
struct SaveItem {
    std::int32_t indexName = 0;
    std::optional<std::string> userName;
    DateTime date;
    // true for a hand design, false for a foot design.
    bool isNailModel = true;
    // In memory only: the design file did not read back. The entry and its files are kept so
    // the gallery can show the design as damaged and let the player delete it.
    bool unreadable = false;
};
