/*
 * Builds the names and paths of a design's files and reads the numbers back out of file names
 * found on disk. The name functions give relative names, which DataPath turns into full paths in
 * the data folder. The way back runs through NumberBetween and CanonicalNumber, which accept a
 * number only in the form std::to_string writes. Builders and readers each spell out the prefixes
 * and suffixes, so a change to one side must be made on the other too.
 */
#include "game/storage/SaveFiles.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"

#include <algorithm>
#include <charconv>

namespace {

std::string DataPath(std::string_view relative) {
    return Path::Combine(Application::persistentDataPath(), relative);
}

// Plain decimal as the game writes it: "7", never "07", "+7" or "-7".
std::optional<std::int32_t> CanonicalNumber(std::string_view digits) {
    // The empty case comes first because front() needs a character. "0" passes, "00" does not, and
    // the digit test keeps out the minus sign that from_chars would accept.
    if (digits.empty() || (digits.size() > 1 && digits.front() == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // Digits alone can still be too large: "2147483648" does not fit and gives none instead of a
    // wrapped number.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The number between prefix and suffix of name, or none.
std::optional<std::int32_t> NumberBetween(std::string_view name, std::string_view prefix,
                                          std::string_view suffix) {
    // With <= at least one character must lie between the two, and prefix and suffix cannot
    // overlap: "SakaSave.xml" is exactly 8 + 4 characters and gives none.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return std::nullopt;
    }
    name.remove_prefix(prefix.size());
    name.remove_suffix(suffix.size());
    return CanonicalNumber(name);
}

// "TexCrtanje" + k + "_" + n + ".png" and the glitter-mask twin: n after the nail number.
std::optional<std::int32_t> TextureNumber(std::string_view name) {
    for (std::string_view prefix : {"TexCrtanje", "TexMaskaSljokice"}) {
        if (!name.starts_with(prefix)) {
            continue;
        }
        const std::size_t underscore = name.find('_', prefix.size());
        if (underscore != std::string_view::npos) {
            // "TexCrtanje3_12.png" is cut to "_12.png", which gives 12. The nail number itself is
            // not checked, and a design name that is not a plain number gives none.
            return NumberBetween(name.substr(underscore), "_", ".png");
        }
    }
    return std::nullopt;
}

void KeepHighest(std::optional<std::int32_t>& highest, std::optional<std::int32_t> n) {
    // An empty highest gives way to any number, so 0 counts as found; an absent n changes nothing.
    if (n && (!highest || *n > *highest)) {
        highest = n;
    }
}

} // namespace

std::string SaveFiles::SaveFolder() {
    return DataPath("Save");
}

std::string SaveFiles::XmlFolder() {
    return DataPath("Save/XML");
}

std::string SaveFiles::TexturesFolder() {
    return DataPath("Save/Textures");
}

std::string SaveFiles::IndexPath() {
    return DataPath("Save/XML/SavedItems.xml");
}

std::string SaveFiles::DesignName(std::int32_t n) {
    return "Save/XML/SakaSave" + std::to_string(n) + ".xml";
}

// Thumbnails lie directly in the data folder, not under "Save", which is why HighestNumberOnDisk
// lists that folder as well.
std::string SaveFiles::ThumbnailName(std::int32_t n) {
    return "thumbScreenShoot" + std::to_string(n) + ".png";
}

// The design is passed as text, so it need not be a number; TextureNumber passes over textures
// whose design is not one.
std::string SaveFiles::PaintingName(std::int32_t k, std::string_view design) {
    return "Save/Textures/TexCrtanje" + std::to_string(k) + "_" + std::string(design) + ".png";
}

std::string SaveFiles::GlitterName(std::int32_t k, std::string_view design) {
    return "Save/Textures/TexMaskaSljokice" + std::to_string(k) + "_" + std::string(design) +
           ".png";
}

// Gives only the root folder; PaintingName and GlitterName are relative to it.
std::string SaveFiles::TextureFolder(std::int32_t n) {
    return IsBuiltIn(n) ? Application::streamingAssetsPath() : Application::persistentDataPath();
}

// Points into the data folder for built-in designs too, since the first start copies their design
// files there.
std::string SaveFiles::DesignPath(std::int32_t n) {
    return DataPath(DesignName(n));
}

std::string SaveFiles::ThumbnailPath(std::int32_t n) {
    return DataPath(ThumbnailName(n));
}

std::optional<std::int32_t> SaveFiles::DesignNumber(std::string_view fileName) {
    return NumberBetween(fileName, "SakaSave", ".xml");
}

std::vector<std::int32_t> SaveFiles::DesignNumbersOnDisk() {
    std::vector<std::int32_t> numbers;
    for (const std::string& path : File::ListFiles(XmlFolder())) {
        // Other files in the folder, such as "SavedItems.xml", yield no number and are skipped.
        if (const std::optional<std::int32_t> n = DesignNumber(Path::GetFileName(path))) {
            numbers.push_back(*n);
        }
    }
    // Sorted as numbers, so 9 comes before 10, which an order by file name would reverse.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Design files alone are not enough, because a save cut short can leave textures without one. With
// design 3, a texture ending in "_7.png" and thumbnail 5 on disk the result is 7.
std::optional<std::int32_t> SaveFiles::HighestNumberOnDisk() {
    std::optional<std::int32_t> highest;
    for (std::int32_t n : DesignNumbersOnDisk()) {
        KeepHighest(highest, n);
    }
    for (const std::string& path : File::ListFiles(TexturesFolder())) {
        KeepHighest(highest, TextureNumber(Path::GetFileName(path)));
    }
    for (const std::string& path : File::ListFiles(Application::persistentDataPath())) {
        KeepHighest(highest, NumberBetween(Path::GetFileName(path), "thumbScreenShoot", ".png"));
    }
    return highest;
}
