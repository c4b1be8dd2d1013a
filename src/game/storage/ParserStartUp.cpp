// The start-up load run at every scene start: the saved-designs index, then the catalogue.
//
// The index is the gallery's only way to the player's designs, so a missing or damaged index is
// recovered instead of trusted or thrown away: good entries are kept, bad ones skipped, an
// unreadable file is moved aside (never deleted), entries whose design file does not read back
// are dropped, and design files that no entry lists get their entry back.

#include "game/storage/Parser.h"

#include "game/storage/SaveDate.h"
#include "game/storage/SaveFiles.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"

#include <pugixml.hpp>

#include <chrono>
#include <filesystem>
#include <set>

namespace {

constexpr const char* kFirstStartKey = "isFirstStart";
constexpr const char* kSaveIndexKey = "SaveIndex";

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
// come with the app and are copied where the game reads saved designs.
void CopyBuiltInDesigns() {
    for (const std::shared_ptr<SaveItem>& item : *Parser::listSaveItem) {
        CopyBuiltInFile(SaveFiles::DesignName(item->indexName));
        CopyBuiltInFile(SaveFiles::ThumbnailName(item->indexName));
    }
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

// The index file's entries. Returns whether the index may be rewritten: false only when a
// damaged file could not be moved out of the way.
bool ReadIndexFile(bool& changed) {
    const std::string path = SaveFiles::IndexPath();
    Parser::listSaveItem.emplace();
    if (!File::Exists(path)) {
        Debug::LogWarning("StartUpLoad: the index " + path +
                          " is missing; it is rebuilt from the design files");
        changed = true;
        return true;
    }
    std::string error;
    const std::optional<std::string> text = File::ReadAllText(path, &error);
    if (text) {
        Debug::Log("result: " + *text);
        if (Parser::ReadXMLsavedDesign(*text)) {
            return true;
        }
    } else {
        Debug::LogError("StartUpLoad: cannot read the index: " + error);
    }
    changed = true;
    return MoveAside(path);
}

// The text of design n's file when it exists and reads back as a design.
std::optional<std::string> ReadableDesign(std::int32_t n) {
    std::optional<std::string> text = File::ReadAllText(SaveFiles::DesignPath(n));
    if (!text || !Parser::ReadXMLsakaDesign(*text)) {
        return std::nullopt;
    }
    return text;
}

// The model flag of a design text that has already read back.
bool IsNailModel(const std::string& design) {
    pugi::xml_document doc;
    doc.load_buffer(design.data(), design.size());
    return std::string_view(doc.document_element().attribute("isNailModel").value()) == "1";
}

bool DropUnreadableEntries() {
    const auto unreadable = [](const std::shared_ptr<SaveItem>& item) {
        if (ReadableDesign(item->indexName)) {
            return false;
        }
        Debug::LogWarning("StartUpLoad: design " + std::to_string(item->indexName) +
                          " left out of the gallery: its design file is missing or damaged");
        return true;
    };
    return std::erase_if(*Parser::listSaveItem, unreadable) > 0;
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

// Entries for the design files on disk that no entry lists, numbered from their file names.
bool AddEntriesFromDisk() {
    std::vector<std::shared_ptr<SaveItem>>& list = *Parser::listSaveItem;
    std::set<std::int32_t> listed;
    for (const std::shared_ptr<SaveItem>& item : list) {
        listed.insert(item->indexName);
    }
    bool added = false;
    for (std::int32_t n : SaveFiles::DesignNumbersOnDisk()) {
        const std::optional<std::string> design =
            listed.contains(n) ? std::nullopt : ReadableDesign(n);
        if (!design) {
            continue;
        }
        auto item = std::make_shared<SaveItem>();
        item->indexName = n;
        item->isNailModel = IsNailModel(*design);
        item->userName = "save_" + std::to_string(n);
        item->date = FileDate(SaveFiles::DesignPath(n));
        list.push_back(std::move(item));
        Debug::LogWarning("StartUpLoad: design " + std::to_string(n) +
                          " was missing from the index and is listed again");
        added = true;
    }
    return added;
}

bool WriteIndex() {
    try {
        Parser::SaveXMLsavedDesign();
        return true;
    } catch (const IoError&) {
        // Already logged; the designs stay on disk and the next start rebuilds the entries.
        return false;
    }
}

// A write cut off by a crash leaves its temporary file beside the target; nothing else writes
// into the save folders at start-up, so they can go.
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
    RemoveUnfinishedWrites();
    const bool firstStart = !PlayerPrefs::HasKey(kFirstStartKey);
    bool changed = false;
    bool mayWrite = true;
    // With the settings lost but an index on disk this is not a first start for the designs:
    // the player's index is read, never replaced by the packaged one.
    const bool fromStartIndex = firstStart && !File::Exists(SaveFiles::IndexPath());
    // Made on every start, not only the first: settings that outlived the save folders would
    // otherwise leave every later save without a folder to go to.
    mayWrite = CreateSaveFolders();
    if (fromStartIndex) {
        const std::string text = StartIndexText();
        Debug::Log("result: " + text);
        ReadXMLsavedDesign(text);
        CopyBuiltInDesigns();
    } else {
        mayWrite = ReadIndexFile(changed) && mayWrite;
    }
    changed = DropUnreadableEntries() || changed;
    changed = AddEntriesFromDisk() || changed;
    if (firstStart) {
        PlayerPrefs::SetInt(kSaveIndexKey, 2);
    }
    const bool written = (firstStart || changed) && mayWrite && WriteIndex();
    // Marked only once the folders and the index exist, so a failed first start is retried.
    if (firstStart && written) {
        PlayerPrefs::SetInt(kFirstStartKey, 1);
        PlayerPrefs::Save();
    }
    readXMLShopItems();
}
