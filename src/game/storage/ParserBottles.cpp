// Parser's bottle meshes: the glass and polish of each brand and the eleven caps, taken from the
// scene's mesh libraries on first use.

#include "game/storage/Parser.h"

#include "platform/log/Debug.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <array>
#include <string_view>

namespace {

// Ties a brand to the two child nodes that hold its meshes. The key names the brand's node under
// the library and also its entry in the cached maps.
struct BottleMeshNames {
    std::string_view key; // LakItem::meshBocica
    std::string_view glass;
    std::string_view polish;
};

// The two bottles of the last brand share one pair of meshes.
constexpr std::array<BottleMeshNames, 11> kBottles = {{
    {"Amberlyn", "AmberlynStaklo", "AmberlynLak"},
    {"Bellweth", "BellwethStaklo", "BellwethLak"},
    {"Corvina", "CorvinaStaklo", "CorvinaLak"},
    {"Dunmore", "DunmoreStaklo", "DunmoreLak"},
    {"Elsmere", "ElsmereStaklo", "ElsmereLak"},
    {"Fenwick", "FenwickStaklo", "FenwickLak"},
    {"Galloway", "GallowayStaklo", "GallowayLak"},
    {"Harwell", "HarwellStaklo", "HarwellLak"},
    {"Islay", "IslayStaklo", "IslayLak"},
    {"JuniperPolish_1", "LStaklo", "LLak"},
    {"JuniperPolish_2", "LStaklo", "LLak"},
}};

constexpr std::int32_t kCapCount = 11;

// Null for a null node or one without a MeshFilter, so the result of a failed Find can be passed
// straight in.
std::shared_ptr<Mesh> MeshOf(const Transform* node) {
    const MeshFilter* filter = node ? node->gameObject().GetComponent<MeshFilter>() : nullptr;
    return filter ? filter->sharedMesh : nullptr;
}

using MeshMap = std::map<std::string, std::shared_ptr<Mesh>>;

// Fills both maps from "All Polishes2". Without the library nothing is cached, so a later
// lookup (in a scene that has it) tries again.
bool BuildBottleMaps() {
    const GameObject* library = GameObject::Find("All Polishes2");
    if (library == nullptr) {
        Debug::LogError("bottle meshes: the scene has no \"All Polishes2\"");
        return false;
    }
    MeshMap glass, polish;
    for (const BottleMeshNames& b : kBottles) {
        const Transform* brand = library->transform().Find(b.key);
        const std::shared_ptr<Mesh> g = brand ? MeshOf(brand->Find(b.glass)) : nullptr;
        const std::shared_ptr<Mesh> p = brand ? MeshOf(brand->Find(b.polish)) : nullptr;
        // A missing mesh is only a warning: its null goes into the maps below, and while they stay
        // set that bottle gives null without a new search.
        if (!g || !p) {
            Debug::LogWarning("bottle meshes: \"All Polishes2\" lacks a mesh of " +
                              std::string(b.key));
        }
        glass.emplace(b.key, g);
        polish.emplace(b.key, p);
    }
    Parser::dicMeshStaklo = std::move(glass);
    Parser::dicMeshLak = std::move(polish);
    return true;
}

// The map is taken by reference and must be one of the two members BuildBottleMaps sets: after a
// successful build, find reads the new content through that same reference. An unknown name gives
// null.
std::shared_ptr<Mesh> Lookup(const std::optional<MeshMap>& map, const std::string& name) {
    if (!map && !BuildBottleMaps()) {
        return nullptr;
    }
    const auto found = map->find(name);
    return found == map->end() ? nullptr : found->second;
}

} // namespace

std::shared_ptr<Mesh> Parser::GetMeshStaklo(const std::string& name) {
    return Lookup(dicMeshStaklo, name);
}

std::shared_ptr<Mesh> Parser::GetMeshLak(const std::string& name) {
    return Lookup(dicMeshLak, name);
}

// Caps are numbered from 1 and stored from 0, so index 1 reads slot 0 and index 11 reads slot 10.
// An index of 0 or 12 returns null before the scene is searched.
std::shared_ptr<Mesh> Parser::getMeshPoklopca(std::int32_t index) {
    if (index < 1 || index > kCapCount) {
        Debug::Log("return ZERO");
        return nullptr;
    }
    if (!listMeshPoklopci) {
        std::vector<std::shared_ptr<Mesh>> caps;
        bool any = false;
        for (std::int32_t n = 1; n <= kCapCount; ++n) {
            const GameObject* cap = GameObject::Find("poklopac_" + std::to_string(n));
            // A cap that is not found still takes its slot. Were poklopac_3 skipped, index 4 would
            // return the mesh of poklopac_5.
            caps.push_back(cap ? MeshOf(&cap->transform()) : nullptr);
            any = any || caps.back() != nullptr;
        }
        // One cap is enough to keep the list. With none at all nothing is stored, and the next
        // call searches again.
        if (!any) {
            Debug::LogError("bottle meshes: the scene has no cap \"poklopac_1\" ... \"_11\"");
            return nullptr;
        }
        listMeshPoklopci = std::move(caps);
    }
    return (*listMeshPoklopci)[static_cast<std::size_t>(index - 1)];
}
