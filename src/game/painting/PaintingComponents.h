#pragma once

// Registers the painting component types by name (Farbanje, FarbanjeManager,
// PatternStencilCreator, Patern). Safe to call again.
void RegisterPaintingComponents();
