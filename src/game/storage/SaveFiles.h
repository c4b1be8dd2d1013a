#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where a saved design's files live in the persistent data folder, all named by the design's
// save number n: "Save/XML/SakaSave" + n + ".xml", "Save/Textures/TexCrtanje" + k + "_" + n +
// ".png" and "Save/Textures/TexMaskaSljokice" + k + "_" + n + ".png" for nails k = 1..5, and
// "thumbScreenShoot" + n + ".png". The index is "Save/XML/SavedItems.xml".
class SaveFiles {
public:
    static std::string SaveFolder();
    static std::string XmlFolder();
    static std::string TexturesFolder();
    static std::string IndexPath();
    static std::string DesignPath(std::int32_t n);
    static std::string ThumbnailPath(std::int32_t n);

    // The relative names, the same in the data folder and the read-only asset folder.
    static std::string DesignName(std::int32_t n);
    static std::string ThumbnailName(std::int32_t n);
    // Nail k's painting texture and glitter mask of the design named design.
    static std::string PaintingName(std::int32_t k, std::string_view design);
    static std::string GlitterName(std::int32_t k, std::string_view design);

    // The built-in designs 0 and 1 keep their nail textures in the read-only asset folder.
    static bool IsBuiltIn(std::int32_t n) { return n == 0 || n == 1; }
    // Where design n's nail textures are read from: the asset folder for a built-in design, the
    // data folder otherwise.
    static std::string TextureFolder(std::int32_t n);

    // n for a file name "SakaSave" + n + ".xml" written by the game (plain decimal, no sign,
    // no leading zeros); none for any other name.
    static std::optional<std::int32_t> DesignNumber(std::string_view fileName);

    // Numbers of the design files in Save/XML, ascending.
    static std::vector<std::int32_t> DesignNumbersOnDisk();
    // The highest number that names any design file, nail texture or thumbnail; none when no
    // such file exists.
    static std::optional<std::int32_t> HighestNumberOnDisk();
};
