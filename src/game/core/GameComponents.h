#pragma once

// Registers every component type of the runtime and the game by name, and the asset resolvers,
// so scene files can name them. Called once at start-up; calling it again changes nothing.
void RegisterAllComponents();
