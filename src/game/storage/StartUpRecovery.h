#pragma once

#include <cstdint>
#include <vector>

// The repairs of the start-up load, on Parser::listSaveItem. Nothing here writes the index; the
// callers say whether it changed.
class StartUpRecovery {
public:
    // After the index was found missing or unreadable: every design file on disk that no entry
    // lists and that is complete gets its entry back, incomplete ones are only logged and left
    // where they are, listed entries whose design file does not read back are kept and marked
    // unreadable, and listed designs without a thumbnail get a stand-in.
    static void ScanFolders();
    // After saves were cut short: the same checks for those numbers only. True when an entry was
    // added.
    static bool RecoverInterruptedSaves(const std::vector<std::int32_t>& numbers);
};
