/*
 * Turns a Mesh into a compact binary file image and back, and loads such files through a cache.
 * The image is a header with flags and counts, then positions, the flagged normals, uv, tangents
 * and colors, the indices and last the skin. EncodeMesh() and DecodeMesh() must walk these parts
 * in the same order, and ExpectedBodySize() must agree with both. Decoding validates the header,
 * compares the body size, reads everything into local vectors and only then builds the Mesh
 * through its setters. LoadMesh() adds path lookup, logging and sharing on top.
 */
#include "platform/render/MeshFile.h"

#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <map>

namespace {

// The closing zero belongs to the eight bytes that are written and compared.
constexpr char kMagic[8] = {'N', 'A', 'M', 'E', 'S', 'H', '1', '\0'};
constexpr std::uint8_t kVersion = 1;
// Each flag is its own bit, so they add up: normals, uv and skin together give 11. Bit order is
// not body order, since colors come before the skin.
constexpr std::uint8_t kHasNormals = 1;
constexpr std::uint8_t kHasUV = 2;
constexpr std::uint8_t kHasTangents = 4;
constexpr std::uint8_t kHasSkin = 8;
constexpr std::uint8_t kHasColors = 16;
constexpr std::uint8_t kKnownFlags = kHasNormals | kHasUV | kHasTangents | kHasSkin | kHasColors;
// Four 16-bit bone indices and four floats make 24 bytes per vertex, the layout WriteSkin() writes
// and ReadBoneWeights() reads. The 64-bit type keeps the products in ExpectedBodySize() from
// wrapping.
constexpr std::uint64_t kBytesPerBoneWeight = 4 * 2 + 4 * 4;
constexpr std::uint64_t kBytesPerBindpose = 16 * 4;

// Numbers are copied as raw memory in both directions, so the host's byte order becomes the
// file's.
static_assert(std::endian::native == std::endian::little, "mesh files are little-endian");

// Appends values back to back with no padding, so the order of the calls is the file layout.
class Writer {
public:
    void Bytes(const void* data, std::size_t size) {
        if (size == 0) {
            return;
        }
        const auto* p = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    }
    void U8(std::uint8_t v) { out.push_back(v); }
    void U16(std::uint16_t v) { Bytes(&v, sizeof v); }
    void U32(std::uint32_t v) { Bytes(&v, sizeof v); }
    void Floats(const float* v, std::size_t count) { Bytes(v, count * sizeof(float)); }

    std::vector<std::uint8_t> out;
};

// A read delivers all the bytes asked for or fails without moving pos_, which therefore stays
// within the span. The span is not owned, so its bytes must outlive the reader.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Bytes(void* data, std::size_t size) {
        // Comparing with what is left avoids pos_ + size, which could wrap for a huge size.
        if (size > bytes_.size() - pos_) {
            return false;
        }
        // The data() of an empty vector may be null, and memcpy must not get a null pointer even
        // for zero bytes.
        if (size == 0) {
            return true;
        }
        std::memcpy(data, bytes_.data() + pos_, size);
        pos_ += size;
        return true;
    }
    bool U8(std::uint8_t& v) { return Bytes(&v, sizeof v); }
    bool U16(std::uint16_t& v) { return Bytes(&v, sizeof v); }
    bool U32(std::uint32_t& v) { return Bytes(&v, sizeof v); }
    std::size_t remaining() const { return bytes_.size() - pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Returning false lets callers report and leave in one statement. A null error means the caller
// doesn't want the reason.
bool Fail(std::string* error, const std::string& reason) {
    if (error) {
        *error = "mesh file: " + reason;
    }
    return false;
}

// T must consist of floats alone with no padding, because the bytes are copied straight into the
// values and then checked as a float array.
template <class T>
bool ReadFinite(Reader& in, std::vector<T>& values, std::size_t count, std::string* error,
                const char* what) {
    // The memory is claimed before the read is tried. DecodeMesh() has already matched the counts
    // with the bytes present, which bounds this size.
    values.resize(count);
    if (!in.Bytes(values.data(), count * sizeof(T))) {
        return Fail(error, std::string("truncated in the ") + what);
    }
    const auto* f = reinterpret_cast<const float*>(values.data());
    // Counts floats, not values: 10 positions of three floats make 30 checks.
    for (std::size_t i = 0; i < count * (sizeof(T) / sizeof(float)); ++i) {
        if (!std::isfinite(f[i])) {
            return Fail(error, std::string("a number in the ") + what + " is not finite");
        }
    }
    return true;
}

// The index counts are in indices, not triangles, so 12 means four triangles. Both bone fields
// stay 0 without the skin flag.
struct Header {
    std::uint8_t flags = 0;
    std::uint32_t vertexCount = 0;
    std::vector<std::uint32_t> indexCounts;
    std::uint32_t boneCount = 0;
    std::uint32_t boneNameBytes = 0;
};

bool ReadSkinHeader(Reader& in, Header& header, std::string* error) {
    if (!in.U32(header.boneCount) || !in.U32(header.boneNameBytes)) {
        return Fail(error, "truncated header");
    }
    // The skin flag promises at least one bone, and Mesh::SetSkin() would refuse weights without
    // bind poses.
    if (header.boneCount == 0 || header.boneCount > kMeshFileMaxBones ||
        header.boneNameBytes > kMeshFileMaxBoneNameBytes) {
        return Fail(error, "bone count out of range");
    }
    return true;
}

// The fixed part takes 20 bytes, followed by 4 per sub-mesh and 8 more with a skin. A file that
// ends inside the fixed fields is reported as truncated before its version is judged.
bool ReadHeader(Reader& in, Header& header, std::string* error) {
    char magic[8];
    std::uint8_t version = 0;
    std::uint16_t reserved = 0;
    std::uint32_t subMeshes = 0;
    if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) {
        return Fail(error, "not a mesh file (bad magic)");
    }
    if (!in.U8(version) || !in.U8(header.flags) || !in.U16(reserved) ||
        !in.U32(header.vertexCount) || !in.U32(subMeshes)) {
        return Fail(error, "truncated header");
    }
    if (version != kVersion) {
        return Fail(error, "unsupported version " + std::to_string(version));
    }
    // ExpectedBodySize() has no size for an unknown flag, so such a file can't be measured.
    if ((header.flags & ~kKnownFlags) != 0 || reserved != 0) {
        return Fail(error, "unknown flags");
    }
    // The sub-mesh limit must be tested before the resize below, or a bad count could claim a huge
    // amount of memory. Zero vertices are accepted, zero sub-meshes are not.
    if (header.vertexCount > kMeshFileMaxVertices || subMeshes == 0 ||
        subMeshes > kMeshFileMaxSubMeshes) {
        return Fail(error, "vertex or sub-mesh count out of range");
    }
    header.indexCounts.resize(subMeshes);
    for (auto& count : header.indexCounts) {
        if (!in.U32(count)) {
            return Fail(error, "truncated header");
        }
        if (count % 3 != 0) {
            return Fail(error, "a sub-mesh holds a partial triangle");
        }
    }
    return (header.flags & kHasSkin) == 0 || ReadSkinHeader(in, header, error);
}

// With 4 vertices, normals, uv and 6 indices this is (8 * 4 + 6) * 4 = 152 bytes. A skin of 2
// bones with 8 name bytes adds 24 * 4 + 64 * 2 + 8 = 232.
std::uint64_t ExpectedBodySize(const Header& h) {
    std::uint64_t floatsPerVertex = 3;
    floatsPerVertex += (h.flags & kHasNormals) ? 3 : 0;
    floatsPerVertex += (h.flags & kHasUV) ? 2 : 0;
    floatsPerVertex += (h.flags & kHasTangents) ? 4 : 0;
    floatsPerVertex += (h.flags & kHasColors) ? 4 : 0;
    std::uint64_t indices = 0;
    for (auto c : h.indexCounts) {
        indices += c;
    }
    std::uint64_t skin = 0;
    if (h.flags & kHasSkin) {
        skin =
            kBytesPerBoneWeight * h.vertexCount + kBytesPerBindpose * h.boneCount + h.boneNameBytes;
    }
    return (floatsPerVertex * h.vertexCount + indices) * 4 + skin;
}

bool ReadIndices(Reader& in, const Header& h, std::vector<std::vector<int>>& subMeshes,
                 std::string* error) {
    subMeshes.resize(h.indexCounts.size());
    for (std::size_t s = 0; s < h.indexCounts.size(); ++s) {
        std::vector<std::uint32_t> raw(h.indexCounts[s]);
        if (!in.Bytes(raw.data(), raw.size() * 4)) {
            return Fail(error, "truncated in the indices");
        }
        auto& out = subMeshes[s];
        out.reserve(raw.size());
        for (auto index : raw) {
            // Checked while still unsigned, before the cast to int, so the later SetTriangles()
            // finds no index out of range.
            if (index >= h.vertexCount) {
                return Fail(error, "an index addresses no vertex");
            }
            out.push_back(static_cast<int>(index));
        }
    }
    return true;
}

// Holds the three skin parts until the mesh has its vertices, as SetSkin() needs one weight per
// vertex.
struct Skin {
    std::vector<BoneWeight> weights;
    std::vector<Matrix4x4> bindposes;
    std::vector<std::string> names;
};

// Goes vertex by vertex because the file's 16-bit indices must be widened to int. The test is the
// one SetSkin() applies, so weights accepted here pass there too.
bool ReadBoneWeights(Reader& in, const Header& h, std::vector<BoneWeight>& weights,
                     std::string* error) {
    weights.resize(h.vertexCount);
    for (BoneWeight& w : weights) {
        std::uint16_t bones[4];
        if (!in.Bytes(bones, sizeof bones) || !in.Bytes(w.weight.data(), sizeof w.weight)) {
            return Fail(error, "truncated in the bone weights");
        }
        for (int i = 0; i < 4; ++i) {
            w.boneIndex[static_cast<std::size_t>(i)] = bones[i];
        }
        if (const char* problem = BoneWeightProblem(w, static_cast<int>(h.boneCount))) {
            return Fail(error, problem);
        }
    }
    return true;
}

// Names are 0-terminated, one per bone, filling the name bytes exactly.
bool ReadBoneNames(Reader& in, const Header& h, std::vector<std::string>& names,
                   std::string* error) {
    std::string bytes(h.boneNameBytes, '\0');
    if (!in.Bytes(bytes.data(), bytes.size())) {
        return Fail(error, "truncated in the bone names");
    }
    std::size_t start = 0;
    // For 2 bones and the 8 bytes of "hip" and "leg" with their zeros, start goes 0, 4, 8 and ends
    // at the size. A missing last zero or surplus bytes leave start short of it, which the check
    // after the loop refuses. An empty name is allowed.
    while (start < bytes.size() && names.size() < h.boneCount) {
        const std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos) {
            break;
        }
        names.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    if (names.size() != h.boneCount || start != bytes.size()) {
        return Fail(error, "the bone names do not match the bone count");
    }
    return true;
}

// The order matches WriteSkin(), and the first failure stops the chain, so its reason is the one
// kept in error.
bool ReadSkin(Reader& in, const Header& h, Skin& skin, std::string* error) {
    return ReadBoneWeights(in, h, skin.weights, error) &&
           ReadFinite(in, skin.bindposes, h.boneCount, error, "bind poses") &&
           ReadBoneNames(in, h, skin.names, error);
}

void WriteSkin(Writer& w, const Mesh& mesh) {
    for (const BoneWeight& weight : mesh.boneWeights()) {
        for (int bone : weight.boneIndex) {
            // An unused slot may hold any index and keeps just its low 16 bits: -1 is written as
            // 65535. Its weight is 0, so the reader accepts it.
            w.U16(static_cast<std::uint16_t>(bone));
        }
        w.Floats(weight.weight.data(), weight.weight.size());
    }
    for (const Matrix4x4& pose : mesh.bindposes()) {
        w.Floats(pose.m, 16);
    }
    for (const std::string& name : mesh.boneNames()) {
        // The extra byte is the terminating zero that ReadBoneNames() splits on.
        w.Bytes(name.c_str(), name.size() + 1);
    }
}

// Must count what WriteSkin() writes, one zero per name included: "hip" and "leg" take 8 bytes.
std::uint32_t BoneNameBytes(const Mesh& mesh) {
    std::size_t bytes = 0;
    for (const std::string& name : mesh.boneNames()) {
        bytes += name.size() + 1;
    }
    return static_cast<std::uint32_t>(bytes);
}

// Created on first use and keyed by resolved file. Its shared pointers keep loaded meshes alive
// until ClearCache().
std::map<std::string, std::shared_ptr<Mesh>>& MeshCache() {
    static std::map<std::string, std::shared_ptr<Mesh>> cache;
    return cache;
}

} // namespace

std::vector<std::uint8_t> EncodeMesh(const Mesh& mesh) {
    const auto n = static_cast<std::size_t>(mesh.vertexCount());
    std::uint8_t flags = 0;
    // On a mesh without vertices an absent channel also has size n, so n > 0 keeps the flags clear
    // there.
    flags |= mesh.normals().size() == n && n > 0 ? kHasNormals : 0;
    flags |= mesh.uv().size() == n && n > 0 ? kHasUV : 0;
    flags |= mesh.tangents().size() == n && n > 0 ? kHasTangents : 0;
    flags |= mesh.hasSkin() && n > 0 ? kHasSkin : 0;
    flags |= mesh.colors().size() == n && n > 0 ? kHasColors : 0;
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.U8(kVersion);
    w.U8(flags);
    // The reserved field must be 0, as ReadHeader() refuses other values.
    w.U16(0);
    w.U32(static_cast<std::uint32_t>(n));
    w.U32(static_cast<std::uint32_t>(mesh.subMeshCount()));
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        w.U32(static_cast<std::uint32_t>(mesh.GetTriangles(s).size()));
    }
    if (flags & kHasSkin) {
        w.U32(static_cast<std::uint32_t>(mesh.boneCount()));
        w.U32(BoneNameBytes(mesh));
    }
    w.Floats(reinterpret_cast<const float*>(mesh.vertices().data()), n * 3);
    if (flags & kHasNormals) {
        w.Floats(reinterpret_cast<const float*>(mesh.normals().data()), n * 3);
    }
    if (flags & kHasUV) {
        w.Floats(reinterpret_cast<const float*>(mesh.uv().data()), n * 2);
    }
    if (flags & kHasTangents) {
        w.Floats(reinterpret_cast<const float*>(mesh.tangents().data()), n * 4);
    }
    if (flags & kHasColors) {
        w.Floats(reinterpret_cast<const float*>(mesh.colors().data()), n * 4);
    }
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        for (int index : mesh.GetTriangles(s)) {
            w.U32(static_cast<std::uint32_t>(index));
        }
    }
    if (flags & kHasSkin) {
        WriteSkin(w, mesh);
    }
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // buffer would be copied.
    return std::move(w.out);
}

// Returns null on failure, with the reason in error if it is given.
std::unique_ptr<Mesh> DecodeMesh(std::span<const std::uint8_t> bytes, std::string* error) {
    Reader in(bytes);
    Header h;
    if (!ReadHeader(in, h, error)) {
        return nullptr;
    }
    // The exact match comes before any body vector is sized, so a false count can't claim memory
    // beyond what the file's length justifies. It also catches surplus bytes, which the reads
    // below would not notice.
    if (ExpectedBodySize(h) != in.remaining()) {
        Fail(error, ExpectedBodySize(h) > in.remaining() ? "truncated" : "trailing bytes");
        return nullptr;
    }
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Vector4> tangents;
    std::vector<Color> colors;
    std::vector<std::vector<int>> subMeshes;
    Skin skin;
    // The conditions run in file order and stop at the first failure. Moving one would make the
    // reader take one channel's bytes for another's.
    if (!ReadFinite(in, vertices, h.vertexCount, error, "positions") ||
        ((h.flags & kHasNormals) && !ReadFinite(in, normals, h.vertexCount, error, "normals")) ||
        ((h.flags & kHasUV) && !ReadFinite(in, uv, h.vertexCount, error, "uv")) ||
        ((h.flags & kHasTangents) && !ReadFinite(in, tangents, h.vertexCount, error, "tangents")) ||
        ((h.flags & kHasColors) && !ReadFinite(in, colors, h.vertexCount, error, "colours")) ||
        !ReadIndices(in, h, subMeshes, error) ||
        ((h.flags & kHasSkin) && !ReadSkin(in, h, skin, error))) {
        return nullptr;
    }
    auto mesh = std::make_unique<Mesh>();
    // Vertices go first because the other setters compare their input with the vertex count.
    mesh->SetVertices(std::move(vertices));
    if (!normals.empty()) {
        mesh->SetNormals(std::move(normals));
    }
    if (!uv.empty()) {
        mesh->SetUV(std::move(uv));
    }
    if (!tangents.empty()) {
        mesh->SetTangents(std::move(tangents));
    }
    if (!colors.empty()) {
        mesh->SetColors(std::move(colors));
    }
    // The sub-meshes must exist before they are filled, since the indexed SetTriangles() refuses
    // an unknown one. Passing false leaves the bounds to the single calculation at the end.
    mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s), false);
    }
    if (h.flags & kHasSkin) {
        mesh->SetSkin(std::move(skin.weights), std::move(skin.bindposes), std::move(skin.names));
    }
    mesh->RecalculateBounds();
    return mesh;
}

// Callers whose paths resolve to the same file share one Mesh, so a change made by one is seen by
// all. An unresolved path gives null with no message from here.
std::shared_ptr<Mesh> ResourceMeshes::LoadMesh(std::string_view path) {
    auto file = Resources::Resolve(path, {".mesh"});
    if (!file) {
        return nullptr;
    }
    if (auto it = MeshCache().find(*file); it != MeshCache().end()) {
        return it->second;
    }
    std::string error;
    const auto bytes = File::ReadAllBytes(*file, &error);
    if (!bytes) {
        Debug::LogError("Resources: " + error);
        return nullptr;
    }
    // A failed read or decode is not cached, so the next call tries the file again.
    std::shared_ptr<Mesh> mesh = DecodeMesh(*bytes, &error);
    if (!mesh) {
        Debug::LogError("Resources: " + *file + ": " + error);
        return nullptr;
    }
    // The name comes from the path of the call that loaded the file; later cache hits don't change
    // it.
    mesh->name = Path::GetFileName(path);
    MeshCache()[*file] = mesh;
    return mesh;
}

// Drops the cache's own references. Meshes still held elsewhere live on, and the next LoadMesh()
// of such a file creates a separate object.
void ResourceMeshes::ClearCache() {
    MeshCache().clear();
}
