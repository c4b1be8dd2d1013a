#pragma once

#include "platform/render/Renderer.h"

// Draws the mesh of the object's MeshFilter: sub-mesh i with materials[i]. Sub-meshes without a
// material are not drawn; materials beyond the sub-mesh count draw the last sub-mesh again, one
// pass each, as the runtime does.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
};
