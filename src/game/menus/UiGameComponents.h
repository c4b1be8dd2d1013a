#pragma once

// Registers the game's interface component types by name (MenuManager, SoundManager). Safe to call
// again.
void RegisterUiGameComponents();
