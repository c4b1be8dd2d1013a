/*
 * Turns the command line into a GameOptions with CLI11. Each option is bound by reference to a
 * field, so the parse writes straight into the result, and an option that is not given keeps the
 * default set in the struct. The checks run inside the parse, and a failed one ends it as a parse
 * error. The caller gets either an exitCode, meaning stop, or options that are ready to use.
 */
#include "GameOptions.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <ostream>
#include <sstream>
#include <string>

namespace {

// The largest window or headless screen side.
constexpr int kMaxScreenSide = 8192;
// The headless step: at least a millisecond, at most a second of game time a frame.
constexpr double kMinStep = 0.001;
constexpr double kMaxStep = 1.0;

// A whole number in [lo, hi]; the message names that range as the player would write it.
CLI::Validator WholeNumberIn(int lo, int hi) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    // CLI11 takes an empty string from a validator as a pass and other text as the error message.
    // The lambda holds its own copies of lo, hi and range because it is called after this function
    // has returned.
    return CLI::Validator(
        [lo, hi, range](std::string& input) -> std::string {
            // Wider than int, so 3000000000 is read as it stands and then refused by the range
            // test.
            long long value = 0;
            const bool read = CLI::detail::lexical_cast(input, value);
            if (!read || value < lo || value > hi) {
                return "'" + input + "' is not a whole number from " + range;
            }
            return {};
        },
        "INT in " + range);
}

CLI::Validator SecondsIn(double lo, double hi) {
    // A stream drops trailing zeros: 0.001 and 1.0 give "0.001 to 1 seconds", where std::to_string
    // would give 0.001000 and 1.000000.
    std::ostringstream range;
    range << lo << " to " << hi << " seconds";
    return CLI::Validator(
        [lo, hi, text = range.str()](std::string& input) -> std::string {
            double value = 0.0;
            const bool read = CLI::detail::lexical_cast(input, value);
            // Written as a negated in-range test so that NaN, for which both comparisons are
            // false, is refused too.
            if (!read || !(value >= lo && value <= hi)) {
                return "'" + input + "' is not a time step from " + text;
            }
            return {};
        },
        "SECONDS in " + range.str());
}

} // namespace

ParsedOptions ParseGameOptions(int argc, const char* const* argv, std::ostream& out,
                               std::ostream& err) {
    ParsedOptions parsed;
    GameOptions& o = parsed.options;
    CLI::App cli{"Nail Atelier, a nail-art design game"};
    cli.add_flag("--headless", o.headless, "Run without a window, with a fixed time step");
    cli.add_flag("--null-device", o.nullDevice, "Draw nothing (no OpenGL needed)");
    CLI::Option* width = cli.add_option("--width", o.width, "Screen width in pixels")
                             ->check(WholeNumberIn(1, kMaxScreenSide));
    CLI::Option* height = cli.add_option("--height", o.height, "Screen height in pixels")
                              ->check(WholeNumberIn(1, kMaxScreenSide));
    cli.add_option("--samples", o.samples, "Anti-aliasing samples a pixel (1, 2, 4 or 8)")
        ->check(CLI::IsMember({1, 2, 4, 8}));
    cli.add_option("--fixed-step", o.fixedDeltaTime, "Headless time step in seconds")
        ->check(SecondsIn(kMinStep, kMaxStep));
    cli.add_option("--frames", o.frames, "Frames to run headless without a scenario")
        ->check(WholeNumberIn(1, std::numeric_limits<int>::max()));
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
    cli.add_option("--host", o.host,
                   "The host: desktop (the window's), recording (headless) or none")
        ->check(CLI::IsMember({"desktop", "recording", "none"}));
    cli.add_flag("--verbose", o.verbose, "Show the information log lines too");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help arrives here as an exception too: exit prints the help to out and
        // returns 0, while a real error goes to err with a non-zero code. The options may be only
        // partly filled by then.
        parsed.exitCode = cli.exit(e, out, err);
        return parsed;
    }
    // Counts uses instead of comparing values, so --width 1280 is a given size although it equals
    // the default.
    o.sizeGiven = width->count() > 0 || height->count() > 0;
    // A scenario is always played headless: it is the script, not a person, that gives input.
    if (!o.scenario.empty()) {
        o.headless = true;
    }
    return parsed;
}
