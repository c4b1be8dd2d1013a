// The start-up load run at every scene start: the saved-designs index, then the catalogue.
//
// An ordinary start reads the index and nothing else of the designs: the saves that were cut
// short are known by the numbers they marked before their first file. Only when the index is
// missing or unreadable are the save folders scanned. The index is the gallery's only way to the
// player's designs, so it is recovered, never thrown away: an unreadable file is moved aside,
// and before a repair rewrites a readable one the old file is kept as "SavedItems.xml.bak".

#include "game/storage/Parser.h"

#include "game/storage/DesignCheck.h"
#include "game/storage/SaveFiles.h"
#include "game/storage/SaveInProgress.h"
#include "game/storage/StartUpRecovery.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"

#include <filesystem>

namespace {

constexpr const char* kFirstStartKey = "isFirstStart";
constexpr const char* kSaveIndexKey = "SaveIndex";

enum class IndexState {
    Good,
    Missing,
    // Moved aside; the entries that could be read are kept.
    MovedAside,
    // Unreadable and cannot be moved aside, so it must not be overwritten either.
    Stuck,
};

bool CreateSaveFolders() {
    try {
        File::CreateDirectory(SaveFiles::SaveFolder());
        File::CreateDirectory(SaveFiles::XmlFolder());
        File::CreateDirectory(SaveFiles::TexturesFolder());
        return true;
    } catch (const IoError& e) {
        Debug::LogError(std::string("StartUpLoad: cannot create the save folders: ") + e.what());
        return false;
    }
}

std::string StartIndexText() {
    if (std::optional<std::string> text = Resources::LoadText("XML/StartSave")) {
        return *text;
    }
    Debug::LogError("StartUpLoad: the packaged start index \"XML/StartSave\" is missing");
    return {};
}

// Copies one file of a built-in design from the read-only asset folder; never overwrites.
void CopyBuiltInFile(const std::string& name) {
    const std::string from = Path::Combine(Application::streamingAssetsPath(), name);
    const std::string to = Path::Combine(Application::persistentDataPath(), name);
    if (File::Exists(to)) {
        Debug::Log("StartUpLoad: " + to + " exists already; the built-in copy is not needed");
        return;
    }
    std::string error;
    const std::optional<std::vector<std::uint8_t>> bytes = File::ReadAllBytes(from, &error);
    if (!bytes) {
        Debug::LogWarning("StartUpLoad: skipped built-in file " + from + ": " + error);
        return;
    }
    try {
        File::WriteAllBytesAtomic(to, *bytes);
    } catch (const IoError& e) {
        Debug::LogError(std::string("StartUpLoad: cannot copy a built-in file: ") + e.what());
    }
}

// The designs the packaged start index lists are built in: their design files and thumbnails
// come with the app and are copied where the game reads saved designs. One whose design file
// did not come along is not offered.
void CopyBuiltInDesigns() {
    for (const std::shared_ptr<SaveItem>& item : *Parser::listSaveItem) {
        CopyBuiltInFile(SaveFiles::DesignName(item->indexName));
        CopyBuiltInFile(SaveFiles::ThumbnailName(item->indexName));
    }
    std::erase_if(*Parser::listSaveItem, [](const std::shared_ptr<SaveItem>& item) {
        const DesignCheck check = DesignCheck::DesignFile(item->indexName);
        if (!check.readable) {
            Debug::LogWarning("StartUpLoad: built-in design " + std::to_string(item->indexName) +
                              " is not offered: " + check.problems.front());
        }
        return !check.readable;
    });
}

// Renames an index that cannot be read to the first free "SavedItems.xml.unreadable<k>".
bool MoveAside(const std::string& path) {
    std::error_code ec;
    for (int k = 1; k < 1000; ++k) {
        const std::string aside = path + ".unreadable" + (k == 1 ? "" : std::to_string(k));
        if (std::filesystem::exists(aside, ec)) {
            continue;
        }
        std::filesystem::rename(path, aside, ec);
        if (!ec) {
            Debug::LogWarning("StartUpLoad: moved the damaged index aside to " + aside);
            return true;
        }
        break;
    }
    Debug::LogError("StartUpLoad: cannot move the damaged index " + path +
                    " aside: " + ec.message() + "; it is left as it is");
    return false;
}

// The index file's entries into listSaveItem (the readable ones when it is damaged).
IndexState ReadIndexFile() {
    const std::string path = SaveFiles::IndexPath();
    Parser::listSaveItem.emplace();
    if (!File::Exists(path) && !std::filesystem::exists(path)) {
        Debug::LogWarning("StartUpLoad: the index " + path +
                          " is missing; it is rebuilt from the design files");
        return IndexState::Missing;
    }
    std::string error = "it is not a regular file";
    const std::optional<std::string> text =
        File::Exists(path) ? File::ReadAllText(path, &error) : std::nullopt;
    if (text) {
        Debug::Log("result: " + *text);
        if (Parser::ReadXMLsavedDesign(*text)) {
            return IndexState::Good;
        }
    } else {
        Debug::LogError("StartUpLoad: cannot read the index: " + error);
    }
    return MoveAside(path) ? IndexState::MovedAside : IndexState::Stuck;
}

// Keeps the index about to be replaced by a repair as "SavedItems.xml.bak" (one generation).
bool KeepBackup() {
    const std::string path = SaveFiles::IndexPath();
    if (!File::Exists(path)) {
        return true;
    }
    std::string error;
    const std::optional<std::vector<std::uint8_t>> bytes = File::ReadAllBytes(path, &error);
    try {
        if (!bytes) {
            throw IoError(path, "cannot read " + path + ": " + error);
        }
        File::WriteAllBytesAtomic(path + ".bak", *bytes);
        return true;
    } catch (const IoError& e) {
        Debug::LogError(std::string("StartUpLoad: the index is not repaired, its backup cannot "
                                    "be written: ") +
                        e.what());
        return false;
    }
}

bool WriteIndex(bool repair) {
    if (repair && !KeepBackup()) {
        return false;
    }
    try {
        Parser::SaveXMLsavedDesign();
        return true;
    } catch (const IoError&) {
        // Already logged; the designs stay on disk and the next start repairs again.
        return false;
    }
}

// A write cut off by a crash leaves its temporary file beside the target; nothing else writes
// into the save folders at start-up, so they can go. Only looked for after a start that may
// have been interrupted, so an ordinary start never lists the folders.
void RemoveUnfinishedWrites() {
    int removed = 0;
    for (const std::string& dir :
         {Parser::GetDataPath(), SaveFiles::XmlFolder(), SaveFiles::TexturesFolder()}) {
        removed += File::RemoveLeftoverTemporaries(dir);
    }
    if (removed > 0) {
        Debug::Log("Removed " + std::to_string(removed) + " unfinished temporary files");
    }
}

} // namespace

void Parser::StartUpLoad() {
    const bool firstStart = !PlayerPrefs::HasKey(kFirstStartKey);
    // With the settings lost but an index on disk this is not a first start for the designs:
    // the player's index is read, never replaced by the packaged one.
    const bool fromStartIndex = firstStart && !File::Exists(SaveFiles::IndexPath());
    // Made on every start, not only the first: settings that outlived the save folders would
    // otherwise leave every later save without a folder to go to.
    bool mayWrite = CreateSaveFolders();
    const std::vector<std::int32_t> interrupted = SaveInProgress::Numbers();
    IndexState state = IndexState::Good;
    if (fromStartIndex) {
        const std::string text = StartIndexText();
        Debug::Log("result: " + text);
        ReadXMLsavedDesign(text);
        CopyBuiltInDesigns();
    } else {
        state = ReadIndexFile();
    }
    const bool scan = state != IndexState::Good;
    if (firstStart || scan || !interrupted.empty()) {
        RemoveUnfinishedWrites();
    }
    bool changed = scan;
    if (scan) {
        StartUpRecovery::ScanFolders();
    } else if (!interrupted.empty()) {
        changed = StartUpRecovery::RecoverInterruptedSaves(interrupted);
    }
    mayWrite = mayWrite && state != IndexState::Stuck;
    if (firstStart) {
        PlayerPrefs::SetInt(kSaveIndexKey, 2);
    }
    const bool needsWrite = firstStart || changed;
    const bool written = needsWrite && mayWrite && WriteIndex(!fromStartIndex);
    // The marks go once what they led to is on disk; otherwise the next start looks again.
    if (!interrupted.empty() && (!needsWrite || written)) {
        SaveInProgress::Clear();
    }
    // Marked only once the folders and the index exist, so a failed first start is retried.
    if (firstStart && written) {
        PlayerPrefs::SetInt(kFirstStartKey, 1);
        PlayerPrefs::Save();
    }
    readXMLShopItems();
}
