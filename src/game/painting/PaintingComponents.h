#pragma once

// Registers the painting component types by name (Farbanje, FarbanjeManager, TattooCreator).
// Safe to call again.
void RegisterPaintingComponents();
