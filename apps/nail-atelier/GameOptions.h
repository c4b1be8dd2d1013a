#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// What the command line asks of the game.
struct GameOptions {
    bool headless = false;
    // A device without pixels (logic tests without GL); screenshots then show the clear colour.
    bool nullDevice = false;
    // The window's first size, or the headless screen.
    int width = 1280;
    int height = 720;
    // --width or --height was given: the window then ignores the place it had last time.
    bool sizeGiven = false;
    // Samples a pixel of the screen (1 turns anti-aliasing off, for slow software drivers).
    int samples = 4;
    // The key light's shadow map (off for a cheaper frame on slow software drivers).
    bool shadows = true;
    // The headless time step.
    float fixedDeltaTime = 1.0f / 60.0f;
    // Headless without a scenario: frames to run.
    int frames = 300;
    std::string scenario;
    // Empty: the default data folder.
    std::string dataDir;
    // Empty: the default assets folder.
    std::string assetsDir;
    // Where relative file names of a scenario go; empty: the working directory.
    std::string outputDir;
    // A scene name or build position; empty: the first scene.
    std::string scene;
    // Writes a screenshot of the last drawn frame here at exit.
    std::string dumpOnExit;
    // Until the menus choose them: the model of the design scene ("hand" or "foot"; empty keeps
    // the game's default) and the editing mode by name ("Brush", ...; empty keeps the default).
    std::string model;
    std::string mode;
    // The host: "desktop", "recording" or "none"; empty: desktop with a window, recording
    // headless (HostTraffic.h).
    std::string host;
    // Shows the game's information log lines too (warnings and errors always show).
    bool verbose = false;
};

// Reads the command line. Returns the options, or the exit code when the program should stop
// at once (help shown: 0; a bad option: non-zero, with the message written to err).
struct ParsedOptions {
    GameOptions options;
    std::optional<int> exitCode;
};
ParsedOptions ParseGameOptions(int argc, const char* const* argv, std::ostream& out,
                               std::ostream& err);
