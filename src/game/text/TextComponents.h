#pragma once

// Registers the game's language component types by name (LanguageManager). Safe to call again.
void RegisterTextComponents();
