/*
 * Turns prefab paths into cached templates and places copies of them. Load and Instantiate both go
 * through LoadNested, which resolves the path to a file, refuses cycles and builds the file only
 * when no live template is cached for it. Building can recurse: a SceneFileBuilder that meets a
 * nested prefab calls LoadNested again with a chain that is one file longer. The table of
 * templates is static and outlives a runtime, so its references are checked before use.
 */
#include "platform/scene/PrefabLibrary.h"

#include "platform/io/File.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/scene/ActivationBatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cstring>
#include <map>
#include <stdexcept>

namespace {

// The loaded templates. They are objects of the current runtime, so the references read null
// once it ends and the next runtime builds its own.
struct Templates {
    ObjectRef<GameObject> holder;
    // Keyed by the resolved file and not by the path asked for, the same identity the cycle check
    // compares.
    std::map<std::string, ObjectRef<GameObject>, std::less<>> byFile;
};

Templates& TheTemplates() {
    static Templates templates;
    return templates;
}

// The inactive object templates live under: in the surviving scene, so scene loads keep it,
// and inactive, so nothing under it wakes up or is found by name.
GameObject& Holder(Templates& t) {
    if (GameObject* holder = t.holder.get()) {
        return *holder;
    }
    // Without the holder the templates that lived under it are gone too, so their entries are
    // dropped before a new holder is made.
    t.byFile.clear();
    GameObject* holder = GameObject::Create("PrefabTemplates");
    holder->SetActive(false);
    Object::DontDestroyOnLoad(holder);
    // Stored last: when creating the holder throws, the reference stays null and the next call
    // tries again.
    t.holder = holder;
    return *holder;
}

// A chain of A and B with last A gives "A -> B -> A".
std::string ChainText(const std::vector<PrefabLink>& chain, std::string_view last) {
    std::string out;
    for (const PrefabLink& link : chain) {
        out += link.resourcePath + " -> ";
    }
    return out + std::string(last);
}

// The root object of a prefab file, built under holder; null after errors.
GameObject* BuildTemplate(SceneFileDocument& document, const std::vector<PrefabLink>& chain,
                          GameObject& holder) {
    pugi::xml_node root = document.root();
    if (!root) {
        return nullptr;
    }
    if (std::strcmp(root.name(), "prefab") != 0) {
        document.Error(root,
                       "the root element is <" + std::string(root.name()) + ">, not <prefab>");
        return nullptr;
    }
    pugi::xml_node object;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        // A second object is reported but the first one is kept and still built, so errors inside
        // it are found in the same run.
        if (std::strcmp(child.name(), "object") != 0 || object) {
            document.Error(child, "a prefab file holds exactly one <object>");
        } else {
            object = child;
        }
    }
    if (!object) {
        document.Error(root, "a prefab file holds exactly one <object>");
        return nullptr;
    }
    // References are resolved after the whole tree is built, because one may point to an object
    // further down in the file. Paths are looked up from this root alone, so a prefab can't refer
    // to objects outside itself.
    SceneFileBuilder builder(document, chain);
    GameObject* built = builder.Build(object, &holder.transform());
    builder.ResolveReferences(
        [built](std::string_view path) { return SceneFileBuilder::FindPath({built}, path); });
    return built;
}

} // namespace

GameObject* PrefabLibrary::LoadNested(std::string_view path, const std::vector<PrefabLink>& chain,
                                      std::vector<SceneFileError>& errors, std::string& reason) {
    const std::string name(path);
    if (!Resources::IsValidPath(path)) {
        reason = "prefab path '" + name + "' is not a resource path";
        return nullptr;
    }
    std::optional<std::string> file = Resources::Resolve(path, {".xml"});
    if (!file) {
        reason = "prefab '" + name + "' does not exist";
        return nullptr;
    }
    // Has to come before the build, since a template enters the cache only once it is finished. If
    // A holds B and B holds A, loading A again finds its file in the chain A, B and stops; without
    // the check the two would load each other without end.
    for (const PrefabLink& link : chain) {
        if (link.file == *file) {
            reason = "prefab cycle: " + ChainText(chain, name);
            return nullptr;
        }
    }
    Templates& templates = TheTemplates();
    GameObject* holder = nullptr;
    try {
        holder = &Holder(templates);
    } catch (const std::logic_error& e) {
        reason = "prefab '" + name + "' needs an active scene: " + e.what();
        return nullptr;
    }
    // An entry may outlive its template. The reference then reads null, and the code below builds
    // the file again and replaces the entry.
    if (auto known = templates.byFile.find(*file); known != templates.byFile.end()) {
        if (GameObject* cached = known->second.get()) {
            return cached;
        }
    }
    std::string readError;
    std::optional<std::string> text = File::ReadAllText(*file, &readError);
    if (!text) {
        reason = "prefab '" + name + "' can't be read: " + readError;
        return nullptr;
    }
    // The list may already hold errors of the outer file, so only growth counts against this one.
    // With 2 errors before and 2 after, the template is good. Errors of prefabs nested in this
    // file add to the same list and fail it too.
    const std::size_t errorsBefore = errors.size();
    GameObject* result = nullptr;
    {
        // Declared first in the block, so it ends last: a broken tree is destroyed while the batch
        // is still open.
        ActivationBatch batch;
        SceneFileDocument document(*file, std::move(*text), errors);
        std::vector<PrefabLink> inner = chain;
        // The file joins the chain before its content is built, so a prefab that directly contains
        // itself is caught as well.
        inner.push_back({name, *file});
        GameObject* built = BuildTemplate(document, inner, *holder);
        if (errors.size() > errorsBefore) {
            Object::DestroyImmediate(built);
        } else {
            result = built;
        }
    }
    // Also covers a build that gave no object without adding an error. A failure is not cached, so
    // the next request reads the file again.
    if (result == nullptr) {
        reason = "prefab '" + name + "' has errors";
        return nullptr;
    }
    templates.byFile[*file] = result;
    return result;
}

GameObject* PrefabLibrary::Load(std::string_view path) {
    std::vector<SceneFileError> errors;
    std::string reason;
    GameObject* prefab = LoadNested(path, {}, errors, reason);
    for (const SceneFileError& error : errors) {
        Debug::LogError(error.ToString());
    }
    if (prefab == nullptr) {
        Debug::LogError(reason);
    }
    return prefab;
}

GameObject* PrefabLibrary::Instantiate(std::string_view path, Transform* parent) {
    GameObject* prefab = Load(path);
    return prefab != nullptr ? Object::Instantiate(*prefab, parent) : nullptr;
}

// Destroying the holder takes the templates with it, so pointers from earlier Load calls must not
// be used afterwards. Copies placed elsewhere stay.
void PrefabLibrary::Clear() {
    Templates& templates = TheTemplates();
    templates.byFile.clear();
    if (GameObject* holder = templates.holder.get()) {
        Object::DestroyImmediate(holder);
    }
}
