// Aligns every language file of a Languages folder on the English file's key set: missing keys
// get the English text, unknown keys go, the messages stay. Every file is read before any is
// written, and each is replaced atomically, so a failure leaves the files as they were.
//
//   langtool <folder with Language_<code>.xml files>

#include "game/text/LanguageAlignment.h"
#include "game/text/LanguageFile.h"
#include "platform/io/File.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "Language_";

std::optional<std::vector<LanguageEntry>> Read(const fs::path& file) {
    const std::optional<std::string> text = File::ReadAllText(file.string());
    if (!text) {
        std::cerr << file.string() << ": cannot be read\n";
        return std::nullopt;
    }
    LanguageFileRead read = ReadLanguageFile(*text);
    if (!read.ok) {
        std::cerr << file.string() << ": " << read.error << "\n";
        return std::nullopt;
    }
    return std::move(read.entries);
}

std::string Joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) {
        out += (out.empty() ? "" : " ") + key;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: langtool <Languages folder>\n";
        return 2;
    }
    const fs::path folder = argv[1];
    std::map<fs::path, std::vector<LanguageEntry>> files;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) {
        const std::string name = item.path().filename().string();
        if (name.starts_with(kPrefix) && item.path().extension() == ".xml") {
            std::optional<std::vector<LanguageEntry>> entries = Read(item.path());
            if (!entries) {
                return 1;
            }
            files.emplace(item.path(), std::move(*entries));
        }
    }
    const auto english = files.find(folder / "Language_eng.xml");
    if (error || english == files.end()) {
        std::cerr << folder.string() << ": no Language_eng.xml\n";
        return 1;
    }
    const std::vector<LanguageEntry> reference = english->second;
    for (const auto& [path, entries] : files) {
        const AlignedLanguage aligned = AlignOnEnglish(reference, entries);
        try {
            File::WriteAllTextAtomic(path.string(), WriteLanguageFile(aligned.entries));
        } catch (const std::exception& e) {
            std::cerr << path.string() << ": " << e.what() << "\n";
            return 1;
        }
        std::cout << path.filename().string() << ": added " << aligned.added.size() << " ["
                  << Joined(aligned.added) << "], dropped " << aligned.dropped.size() << " ["
                  << Joined(aligned.dropped) << "]\n";
    }
    return 0;
}
