/*
 * Checks one saved design on disk and gathers what is wrong as text instead of stopping at the
 * first fault. DesignFile reads and parses the design file; AllFiles starts from that result and
 * adds a line for each nail texture that does not decode at its expected size.
 */
#include "game/storage/DesignCheck.h"

#include "game/storage/NailTextureFile.h"
#include "game/storage/Parser.h"
#include "game/storage/SaveFiles.h"
#include "platform/io/File.h"

#include <pugixml.hpp>

namespace {

constexpr std::int32_t kDesignNails = 5;

bool IsNailModel(const std::string& design) {
    pugi::xml_document doc;
    // The load result is not tested: a failed parse leaves an empty document, whose missing root
    // and attribute read as empty text, giving false.
    doc.load_buffer(design.data(), design.size());
    return std::string_view(doc.document_element().attribute("isNailModel").value()) == "1";
}

void CheckTexture(const std::string& name, std::int32_t n, int side, DesignCheck& check) {
    const std::string path = Path::Combine(SaveFiles::TextureFolder(n), name);
    std::string reason;
    if (!NailTextureFile::Read(path, side, &reason)) {
        check.problems.push_back(path + ": " + reason);
    }
}

} // namespace

DesignCheck DesignCheck::DesignFile(std::int32_t n) {
    DesignCheck check;
    const std::string path = SaveFiles::DesignPath(n);
    // Stands as the reason when the file is absent, since ReadAllText then does not run.
    std::string error = "no regular file is there";
    const std::optional<std::string> text =
        File::Exists(path) ? File::ReadAllText(path, &error) : std::nullopt;
    if (!text) {
        check.problems.push_back(path + ": " + error);
    } else if (!Parser::ReadXMLsakaDesign(*text)) {
        check.problems.push_back(path + ": it does not read back as a design");
    } else {
        check.readable = true;
        check.isNailModel = IsNailModel(*text);
    }
    return check;
}

DesignCheck DesignCheck::AllFiles(std::int32_t n) {
    DesignCheck check = DesignFile(n);
    const std::string design = std::to_string(n);
    // Nails count from 1, two textures each, which makes the ten. They are checked even when the
    // design file is bad, so one pass reports everything.
    for (std::int32_t k = 1; k <= kDesignNails; ++k) {
        CheckTexture(SaveFiles::PaintingName(k, design), n, NailTextureFile::kPaintingSide, check);
        CheckTexture(SaveFiles::GlitterName(k, design), n, NailTextureFile::kGlitterSide, check);
    }
    return check;
}
