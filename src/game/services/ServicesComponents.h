#pragma once

// Registers the host bridge's components (the calls out, analytics, the native bindings).
void RegisterServicesComponents();
