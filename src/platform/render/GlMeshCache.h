#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Mesh;

// A mesh's vertex and index buffers on the GPU. Vertices are interleaved position, normal, uv,
// tangent, colour (attribute locations 0 ... 4); channels the mesh lacks get neutral values.
struct GlMesh {
    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    struct Range {
        std::size_t firstIndex = 0;
        int indexCount = 0;
    };
    std::vector<Range> subMeshes;
};

// GPU copies of meshes, keyed by the mesh and rebuilt when its version() moves. A copy lives
// while its mesh does; Sweep() deletes the copies of meshes that are gone.
class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const GlMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    void Sweep();

    std::size_t size() const { return entries_.size(); }
    // Whole uploads made so far.
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
        GlMesh gpu;
    };

    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(GlMesh& gpu);

    std::map<const Mesh*, Entry> entries_;
    std::uint64_t uploads_ = 0;
};
