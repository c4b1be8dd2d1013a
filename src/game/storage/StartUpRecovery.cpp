// A save writes the design file, the ten nail textures, the index entry and then the thumbnail;
// the index entry is what commits it. A design file without an entry is therefore a save that
// did not finish, listed again only when all its files read back; an entry whose files are
// damaged keeps the player's name and is marked, never dropped.

#include "game/storage/StartUpRecovery.h"

#include "game/storage/DesignCheck.h"
#include "game/storage/Parser.h"
#include "game/storage/SaveDate.h"
#include "game/storage/SaveFiles.h"
#include "game/storage/ThumbnailRebuild.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <chrono>
#include <filesystem>
#include <set>

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "; ") + line;
    }
    return text;
}

DateTime FileDate(const std::string& path) {
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec) {
        return {};
    }
    const auto system = std::chrono::file_clock::to_sys(written);
    return SaveDate::FromLocalTime(std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

std::shared_ptr<SaveItem> Listed(std::int32_t n) {
    for (const std::shared_ptr<SaveItem>& item : *Parser::listSaveItem) {
        if (item->indexName == n) {
            return item;
        }
    }
    return nullptr;
}

void EnsureThumbnail(std::int32_t n) {
    if (!File::Exists(SaveFiles::ThumbnailPath(n))) {
        ThumbnailRebuild::Write(n);
    }
}

// A listed design: its design file must read back, or the entry is marked unreadable.
void CheckListed(SaveItem& item) {
    const DesignCheck check = DesignCheck::DesignFile(item.indexName);
    if (!check.readable) {
        item.unreadable = true;
        Debug::LogWarning("StartUpLoad: design " + std::to_string(item.indexName) +
                          " stays in the gallery marked unreadable, its files are kept: " +
                          Joined(check.problems));
        return;
    }
    EnsureThumbnail(item.indexName);
}

// A design no entry lists: listed again when complete. True when it was.
bool Relist(std::int32_t n) {
    const DesignCheck check = DesignCheck::AllFiles(n);
    if (!check.complete()) {
        Debug::LogWarning("StartUpLoad: design " + std::to_string(n) +
                          " is not listed, its save did not finish; its files are left where "
                          "they are: " +
                          Joined(check.problems));
        return false;
    }
    auto item = std::make_shared<SaveItem>();
    item->indexName = n;
    item->isNailModel = check.isNailModel;
    item->userName = "save_" + std::to_string(n);
    item->date = FileDate(SaveFiles::DesignPath(n));
    Parser::listSaveItem->push_back(std::move(item));
    Debug::LogWarning("StartUpLoad: design " + std::to_string(n) +
                      " was missing from the index and is listed again");
    EnsureThumbnail(n);
    return true;
}

} // namespace

void StartUpRecovery::ScanFolders() {
    std::set<std::int32_t> listed;
    for (const std::shared_ptr<SaveItem>& item : *Parser::listSaveItem) {
        listed.insert(item->indexName);
        CheckListed(*item);
    }
    for (std::int32_t n : SaveFiles::DesignNumbersOnDisk()) {
        if (!listed.contains(n)) {
            Relist(n);
        }
    }
}

bool StartUpRecovery::RecoverInterruptedSaves(const std::vector<std::int32_t>& numbers) {
    bool added = false;
    for (std::int32_t n : numbers) {
        if (const std::shared_ptr<SaveItem> item = Listed(n)) {
            CheckListed(*item);
        } else if (File::Exists(SaveFiles::DesignPath(n))) {
            added = Relist(n) || added;
        } else {
            // Cut short before its design file: at most some textures, which nothing lists.
            Debug::LogWarning("StartUpLoad: save " + std::to_string(n) +
                              " stopped before its design file; any nail textures it wrote are "
                              "left where they are");
        }
    }
    return added;
}
