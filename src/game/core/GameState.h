#pragma once

// The game's process-wide state as a whole: the static classes GlobalVariables, SC, Parser
// (with its placement tables), MyPlayer, the input gate, the design being edited, the shared
// stencil settings of the painter, the main-thread queue and the cached sound manager.
class GameState {
public:
    GameState() = delete;

    // Puts every one of them back to the values the process starts with, as for a new session:
    // the catalogue, the saved-designs index, the wallet and every lazily built table are
    // dropped, the gate is open and forgets its dispatcher, queued actions are discarded. The
    // device input (RawInput) and the settings store belong to the runtime and stay.
    // Going back to the main menu drops less (Parser::ClearAll).
    static void Reset();
};
