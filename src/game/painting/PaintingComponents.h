#pragma once

// Registers the painting component types by name (Farbanje, FarbanjeManager). Safe to call
// again.
void RegisterPaintingComponents();
