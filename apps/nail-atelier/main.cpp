// Nail Atelier: the game executable. For now only the headless player exists; the window, the
// scenes and scenario scripts join it as they are built.

#include "HeadlessPlayer.h"

#include "platform/io/Application.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

namespace {

// The packaged assets: a folder "assets" beside the executable when installed, else the
// source tree's, which the build knows.
std::string FindAssets(const char* argv0) {
    std::error_code ec;
    const auto beside = std::filesystem::absolute(argv0, ec).parent_path() / "assets";
    if (!ec && std::filesystem::is_directory(beside / "Resources", ec)) {
        return beside.string();
    }
    return NA_ASSET_DIR;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Nail Atelier, a nail-art design game"};
    bool headless = false;
    HeadlessOptions options;
    std::string dataDir;
    cli.add_flag("--headless", headless, "Run without a window, with a fixed time step");
    cli.add_option("--frames", options.frames, "Frames to run headless")
        ->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", dataDir, "Folder for saves and settings");
    CLI11_PARSE(cli, argc, argv);

    if (!dataDir.empty()) {
        Application::SetPersistentDataPath(dataDir);
    }
    Application::SetAssetsPath(FindAssets(argv[0]));

    if (!headless) {
        std::cout << "The game window is not built yet: running the headless player on an empty "
                     "scene instead.\n";
    }
    return HeadlessPlayer(options).Run(std::cout);
}
