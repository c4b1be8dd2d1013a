#pragma once

// Lets scene files and cloning set the render asset fields (std::shared_ptr<Material>,
// std::shared_ptr<Texture2D>, Sprite, std::shared_ptr<Mesh>) from resource paths: registers
// their AssetResolvers. Materials, textures and mesh files load through Resources; a sprite is
// "Texture/Sheet#spriteName" (a named sprite of the sheet) or a plain picture path (its first
// sprite); a mesh is "Builtin/Quad" or "Builtin/Cube" (PrimitiveMeshes) or a mesh file's path.
// Render textures are made in code and have no resolver. Safe to call more than once.
void RegisterRenderAssets();
