/*
 * Turns raw bytes, text, pixels and sprite lists into files below the root folder; the other
 * writers all end in WriteBytes, which alone creates folders, reports write errors and records
 * paths.
 */
#include "AssetWriter.h"

#include "platform/io/PngCodec.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

void AssetWriter::WriteBytes(std::string_view relative, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path path = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers it too.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    // Reached only when the test above passes; a path written twice is listed twice.
    written_.emplace_back(relative);
}

void AssetWriter::WriteText(std::string_view relative, std::string_view text) {
    WriteBytes(relative,
               std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void AssetWriter::WritePng(std::string_view relative, int width, int height,
                           const std::vector<Color32>& pixels) {
    std::string error;
    // The encoder gets a bare pointer, so pixels must hold width * height entries.
    const auto bytes = EncodePng(width, height, pixels.data(), PngChannels::Rgba, &error);
    if (bytes.empty()) {
        throw std::runtime_error("cannot encode " + std::string(relative) + ": " + error);
    }
    WriteBytes(std::string(relative) + ".png", bytes);
}

void AssetWriter::WriteSprites(std::string_view relative, const std::vector<SpriteRect>& sprites) {
    std::string xml = "<sprites>\n";
    for (const auto& s : sprites) {
        xml += "  <sprite name=\"" + s.name + "\" x=\"" + std::to_string(s.x) + "\" y=\"" +
               std::to_string(s.y) + "\" w=\"" + std::to_string(s.w) + "\" h=\"" +
               std::to_string(s.h) + "\"/>\n";
    }
    xml += "</sprites>\n";
    // For "ui/a" the recorded path is "ui/a.sprites.xml"; an empty list still writes the root
    // element.
    WriteText(std::string(relative) + ".sprites.xml", xml);
}
