#pragma once

// Registers the hand component types by name (RotacijaRuke). Safe to call again.
void RegisterHandComponents();
