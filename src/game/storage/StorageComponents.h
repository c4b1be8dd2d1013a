#pragma once

// Registers the storage component types by name (DoOnMainThread). Safe to call again.
void RegisterStorageComponents();
