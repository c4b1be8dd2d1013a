// Nail Atelier: the game executable. A window by default; --headless runs without one, with a
// fixed time step, optionally playing a scenario script.

#include "GameApp.h"
#include "GameOptions.h"

#include <iostream>

int main(int argc, char** argv) {
    ParsedOptions parsed = ParseGameOptions(argc, argv, std::cout, std::cerr);
    if (parsed.exitCode) {
        return *parsed.exitCode;
    }
    GameApp app(parsed.options);
    return app.Run(std::cout, std::cerr);
}
