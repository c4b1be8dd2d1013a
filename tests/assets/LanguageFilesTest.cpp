// Every translation carries the English file's keys and numbered messages, so switching language
// never leaves a text without its wording. "PopUpMessage" keys are interim English-only entries.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::filesystem::path kFolder =
    std::filesystem::path(NA_ASSET_DIR) / "Resources/XML/Languages";

// Owns copies of a file's texts, so it stays valid after the parsed document is gone.
struct LanguageFile {
    std::vector<std::string> keys; // in file order, without "message"
    std::vector<std::string> messages;
};

// Uses non-fatal checks, because a fatal gtest assertion cannot return from a function that has a
// return value. After a failed parse the result may therefore be empty or partial, and callers
// must allow for that.
LanguageFile Read(const std::filesystem::path& path, const bool skipInterim) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    EXPECT_TRUE(parsed) << path << ": " << parsed.description();
    LanguageFile file;
    for (const pugi::xml_node entry : doc.document_element().children()) {
        const std::string name = entry.name();
        // Comments and other non-element nodes are not entries. With skipInterim, "PopUpMessage"
        // elements are dropped before the empty-text check as well.
        if (entry.type() != pugi::node_element ||
            (skipInterim && name.starts_with("PopUpMessage"))) {
            continue;
        }
        // Messages are told apart by position, not name, so they are kept out of keys, where they
        // would count as duplicates.
        if (name == "message") {
            file.messages.emplace_back(entry.text().get());
        } else {
            file.keys.push_back(name);
            EXPECT_FALSE(std::string_view(entry.text().get()).empty()) << path << ": " << name;
        }
    }
    return file;
}

// Leaves the English file out: it is the reference, and its interim keys would be reported as
// unknown. The order of the paths is unspecified.
std::vector<std::filesystem::path> Translations() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("Language_") && name.ends_with(".xml") && name != "Language_eng.xml") {
            files.push_back(entry.path());
        }
    }
    return files;
}

} // namespace

TEST(LanguageFilesTest, EveryFileHasTheEnglishKeysAndMessages) {
    const LanguageFile english = Read(kFolder / "Language_eng.xml", true);
    ASSERT_FALSE(english.keys.empty());
    const std::set<std::string> englishKeys(english.keys.begin(), english.keys.end());
    const std::vector<std::filesystem::path> files = Translations();
    // With no translations the loop below would run zero times and the test would pass unnoticed.
    ASSERT_FALSE(files.empty());
    for (const std::filesystem::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        const LanguageFile file = Read(path, false);
        const std::set<std::string> keys(file.keys.begin(), file.keys.end());
        // The set collapses repeats: keys a, b, b give 2 against 3 and fail.
        EXPECT_EQ(keys.size(), file.keys.size()) << "a key appears twice";
        for (const std::string& key : englishKeys) {
            EXPECT_TRUE(keys.contains(key)) << "missing " << key;
        }
        for (const std::string& key : keys) {
            EXPECT_TRUE(englishKeys.contains(key)) << "not an English key: " << key;
        }
        // Extra messages are allowed: against 12 English ones, 13 pass and 11 fail.
        EXPECT_GE(file.messages.size(), english.messages.size());
        for (std::size_t n = 0; n < file.messages.size(); ++n) {
            EXPECT_FALSE(file.messages[n].empty()) << "message " << n;
        }
    }
}
