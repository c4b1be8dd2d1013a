#pragma once

// Registers the hand component types by name (RotacijaRuke, NokatBase, SakaBase, AnimationSaka).
// Safe to call again.
void RegisterHandComponents();
