#pragma once

// Registers the render component types by name (Camera, MeshFilter, MeshRenderer,
// SpriteRenderer, LineRenderer, Light) and the render asset resolvers. Safe to call again.
void RegisterRenderComponents();
