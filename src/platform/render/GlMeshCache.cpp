/*
 * Keeps one GPU copy per mesh and hands it out for drawing. Get looks the mesh up by address and
 * runs Upload when the entry is new, belongs to a dead mesh or has an old version; Upload packs
 * the vertices through Interleave and joins the sub-meshes' triangles into one index buffer. Sweep
 * frees copies whose mesh has expired. Each call that reaches the GL needs the context current,
 * the destructor's included.
 */
#include "platform/render/GlMeshCache.h"

#include "platform/render/Mesh.h"

#include <epoxy/gl.h>

#include <array>

namespace {

// Position 3, normal 3, uv 2, tangent 4 and colour 4 floats. Interleave's order and
// DescribeLayout's offsets must change together with this.
constexpr int kFloatsPerVertex = 16;

// Neutral values for missing channels: a normal facing a camera that looks along +z, white.
std::vector<float> Interleave(const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& tangents = mesh.tangents();
    const auto& colors = mesh.colors();
    std::vector<float> out;
    out.reserve(positions.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3 p = positions[i];
        const Vector3 n = i < normals.size() ? normals[i] : Vector3(0.0f, 0.0f, -1.0f);
        const Vector2 t = i < uv.size() ? uv[i] : Vector2();
        const Vector4 g = i < tangents.size() ? tangents[i] : Vector4(1.0f, 0.0f, 0.0f, 1.0f);
        const Color c = i < colors.size() ? colors[i] : Color::white();
        const std::array<float, kFloatsPerVertex> v{p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y,
                                                    g.x, g.y, g.z, g.w, c.r, c.g, c.b, c.a};
        out.insert(out.end(), v.begin(), v.end());
    }
    return out;
}

// Records the layout in the bound vertex array, reading from the bound GL_ARRAY_BUFFER, so both
// must be bound first. The uv, for example, starts at float 6: byte 24 of a 64-byte vertex.
void DescribeLayout() {
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    constexpr std::array<std::pair<GLint, int>, 5> channels{
        {{3, 0}, {3, 3}, {2, 6}, {4, 8}, {4, 12}}}; // size, first float
    for (GLuint location = 0; location < channels.size(); ++location) {
        const auto [size, first] = channels[location];
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(std::size_t(first) * sizeof(float)));
    }
}

} // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_) {
        Release(entry.gpu);
    }
}

void GlMeshCache::Release(GlMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

// The mesh must not be null. The reference stays good until Sweep erases the entry, since map
// nodes do not move, but a later upload of the same mesh rewrites what it shows.
const GlMesh& GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto [it, added] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    // A mesh that died may have left its address to this one.
    const bool sameMesh =
        !added && !entry.owner.owner_before(mesh) && !mesh.owner_before(entry.owner);
    if (!sameMesh || entry.version != mesh->version()) {
        entry.owner = mesh;
        Upload(*mesh, entry);
    }
    return entry.gpu;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    GlMesh& gpu = entry.gpu;
    // The names are made once and refilled later, even when the entry passes to another mesh at
    // the same address.
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        DescribeLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    } else {
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // the latter is bound again.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    }
    const std::vector<float> vertices = Interleave(mesh);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);

    std::vector<GLuint> indices;
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<int> triangles = mesh.GetTriangles(s);
        // Ranges count indices, not bytes: sub-meshes of 6 and 3 indices become {0, 6} and {6, 3}.
        gpu.subMeshes.push_back({indices.size(), static_cast<int>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding cannot replace the one stored in this vertex
    // array.
    glBindVertexArray(0);
    entry.version = mesh.version();
    ++uploads_;
}

void GlMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
