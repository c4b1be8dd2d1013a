/*
 * Command-line front end of the asset generator: it writes the assets into the output folder,
 * reports their count and the time taken, and renders contact sheets from that folder if asked.
 * Exceptions and preview failures end in a message and exit code 1.
 */
#include "Generator.h"
#include "Preview.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    CLI::App app{"Generates the game's meshes, pictures and sounds"};
    std::string out;
    std::string preview;
    std::string shaders = NA_SHADER_DIR;
    app.add_option("output", out, "folder to write into (holds Resources/...)")->required();
    app.add_option("--preview", preview, "also render contact sheets into this folder");
    app.add_option("--shaders", shaders, "shader folder for the preview");
    // Returns from main by itself on bad arguments or --help, so nothing has been written by then.
    CLI11_PARSE(app, argc, argv);
    try {
        const auto start = std::chrono::steady_clock::now();
        const auto files = GenerateAssets(out);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: %zu files in %.2f s\n", files.size(), seconds);
        if (!preview.empty()) {
            std::string error;
            if (!RenderPreview(out, shaders, preview, &error)) {
                std::fprintf(stderr, "assetgen: preview failed: %s\n", error.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
