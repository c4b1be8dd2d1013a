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
//   u8       channel flags: 1 normals, 2 uv, 4 tangents, 8 skin
//   u16      reserved, 0
//   u32      vertex count, u32 sub-mesh count, then u32 index count per sub-mesh
//   u32      bone count, u32 bone-name bytes (skin only)
//   f32      positions (3 per vertex), then normals (3), uv (2), tangents (4) when flagged
//   u32      indices of every sub-mesh, one after another
// then, with skin:
//   per vertex u16 bone indices (4), then f32 weights (4)
//   f32      bind poses, 16 per bone, column-major
//   u8       bone names, each ended by a 0 byte (exactly bone count of them)
// The file must be exactly that long. Every index addresses a vertex, index counts are whole
// triangles, every number is finite, every weighted bone index addresses a bone and weights are
// non-negative with a positive sum, so a damaged file never reaches the GPU or a collider.
// Files without skin read as before.
inline constexpr std::uint32_t kMeshFileMaxVertices = 1u << 22;
inline constexpr std::uint32_t kMeshFileMaxSubMeshes = 64;
inline constexpr std::uint32_t kMeshFileMaxBones = 1024;
inline constexpr std::uint32_t kMeshFileMaxBoneNameBytes = 1u << 16;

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
