#pragma once

// Registers the decoration component types by name (stickers, rhinestones, rings and their
// controls). Safe to call again.
void RegisterDecorationComponents();
