#pragma once

#include "platform/io/Resources.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The packaged mesh file "<name>.mesh", little-endian:
//   8 bytes  magic "NAMESH1\0"
//   u8       version (1)
//   u8       channel flags: 1 normals, 2 uv, 4 tangents
//   u16      reserved, 0
//   u32      vertex count, u32 sub-mesh count, then u32 index count per sub-mesh
//   f32      positions (3 per vertex), then normals (3), uv (2), tangents (4) when flagged
//   u32      indices of every sub-mesh, one after another
// The file must be exactly that long. Every index addresses a vertex, index counts are whole
// triangles and every number is finite, so a damaged file never reaches the GPU or a collider.
inline constexpr std::uint32_t kMeshFileMaxVertices = 1u << 22;
inline constexpr std::uint32_t kMeshFileMaxSubMeshes = 64;

std::vector<std::uint8_t> EncodeMesh(const Mesh& mesh);
// Null with the reason in *error for a truncated, oversized or corrupt file.
std::unique_ptr<Mesh> DecodeMesh(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// Packaged meshes: "<path>.mesh" under the Resources folders, loaded once and shared.
class ResourceMeshes {
public:
    static std::shared_ptr<Mesh> LoadMesh(std::string_view path);
    static void ClearCache();
};

template <>
struct ResourceLoader<Mesh> {
    static std::shared_ptr<Mesh> Load(std::string_view path) {
        return ResourceMeshes::LoadMesh(path);
    }
};
