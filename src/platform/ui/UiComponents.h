#pragma once

// Registers the UI component types by name. Safe to call again.
void RegisterUiComponents();
