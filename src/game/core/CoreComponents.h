#pragma once

// Registers the core game component types by name (Input). Safe to call again.
void RegisterCoreComponents();
