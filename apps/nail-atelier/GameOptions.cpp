#include "GameOptions.h"

#include <CLI/CLI.hpp>

#include <ostream>

ParsedOptions ParseGameOptions(int argc, const char* const* argv, std::ostream& out,
                               std::ostream& err) {
    ParsedOptions parsed;
    GameOptions& o = parsed.options;
    CLI::App cli{"Nail Atelier, a nail-art design game"};
    cli.add_flag("--headless", o.headless, "Run without a window, with a fixed time step");
    cli.add_flag("--null-device", o.nullDevice, "Draw nothing (no OpenGL needed)");
    cli.add_option("--width", o.width, "Screen width in pixels")->check(CLI::PositiveNumber);
    cli.add_option("--height", o.height, "Screen height in pixels")->check(CLI::PositiveNumber);
    cli.add_option("--samples", o.samples, "Anti-aliasing samples a pixel (1, 2, 4 or 8)")
        ->check(CLI::IsMember({1, 2, 4, 8}));
    cli.add_option("--fixed-step", o.fixedDeltaTime, "Headless time step in seconds")
        ->check(CLI::PositiveNumber);
    cli.add_option("--frames", o.frames, "Frames to run headless without a scenario")
        ->check(CLI::PositiveNumber);
    cli.add_option("--scenario", o.scenario, "Scenario script to play headless")
        ->check(CLI::ExistingFile);
    cli.add_option("--data-dir", o.dataDir, "Folder for saves and settings");
    cli.add_option("--assets-dir", o.assetsDir, "Folder of the packaged assets");
    cli.add_option("--output-dir", o.outputDir, "Folder for the scenario's screenshots and dumps");
    cli.add_option("--scene", o.scene, "Scene to start in, by name or build position");
    cli.add_option("--dump-on-exit", o.dumpOnExit, "Screenshot PNG of the last frame at exit");
    cli.add_option("--model", o.model, "Model of the design scene")
        ->check(CLI::IsMember({"hand", "foot"}));
    cli.add_option("--mode", o.mode, "Editing mode to start in (Brush, Ombre, ...)");
    cli.add_flag("--verbose", o.verbose, "Show the information log lines too");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        parsed.exitCode = cli.exit(e, out, err);
        return parsed;
    }
    // A scenario is always played headless: it is the script, not a person, that gives input.
    if (!o.scenario.empty()) {
        o.headless = true;
    }
    return parsed;
}
