#pragma once

// Registers the painting component types by name (Farbanje, FarbanjeManager, TattooCreator,
// PatternStencilCreator, Patern). Safe to call again.
void RegisterPaintingComponents();
