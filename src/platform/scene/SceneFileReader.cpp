/*
 * Turns the XML text of a scene file into objects in a given Scene. Load fetches the text and
 * passes it to LoadText, which makes the target scene active, holds activation back and has
 * BuildScene walk the root element with a SceneFileBuilder. Problems gather in one error list
 * instead of stopping the walk, and that list being empty is the test of success. Layer names are
 * set in the runtime after that test, so a failed load renames none.
 */
#include "platform/scene/SceneFileReader.h"

#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/scene/ActivationBatch.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFileBuilder.h"
#include "platform/scene/SceneFileValues.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

using LayerNames = std::vector<std::pair<int, std::string>>;

// Collects the names in out instead of applying them, since later parts of the file may still
// fail. A bad entry is reported and skipped, so one pass can report several.
void ReadLayers(SceneFileDocument& document, pugi::xml_node layers, LayerNames& out) {
    for (pugi::xml_node layer : layers.children()) {
        if (layer.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(layer.name(), "layer") != 0) {
            document.Error(layer, "unexpected <" + std::string(layer.name()) + "> in <layers>");
            continue;
        }
        pugi::xml_attribute index = layer.attribute("index");
        // A missing index attribute reads as empty text, which ParseInt refuses, so it is reported
        // like "32" or "-1".
        std::optional<int> n = SceneFileValues::ParseInt(index.value());
        if (!n || *n < 0 || *n > 31) {
            document.Error(layer,
                           "bad layer index '" + std::string(index.value()) + "' (0 ... 31)");
            continue;
        }
        out.emplace_back(*n, layer.attribute("name").value());
    }
}

// The scene's content into scene (the active scene while this runs); after errors whatever was
// built is destroyed again.
void BuildScene(SceneFileDocument& document, Scene& scene, LayerNames& layers) {
    pugi::xml_node root = document.root();
    if (!root) {
        return;
    }
    if (std::strcmp(root.name(), "scene") != 0) {
        document.Error(root, "the root element is <" + std::string(root.name()) + ">, not <scene>");
        return;
    }
    for (pugi::xml_attribute a : root.attributes()) {
        if (std::strcmp(a.name(), "name") != 0) {
            document.Error(a, "unknown attribute '" + std::string(a.name()) + "' of <scene>");
        }
    }
    SceneFileBuilder builder(document, {});
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "layers") == 0) {
            ReadLayers(document, child, layers);
        } else {
            builder.Build(child, nullptr);
        }
    }
    // Paths are looked up from the scene's own roots, so they can also reach objects it held
    // before this load.
    builder.ResolveReferences([&scene](std::string_view path) {
        return SceneFileBuilder::FindPath(scene.GetRootGameObjects(), path);
    });
    // Checked after the references, because an unresolved one must undo the build too.
    if (document.errorCount() > 0) {
        for (const auto& built : builder.built()) {
            Object::DestroyImmediate(built.get());
        }
    }
}

// Compares addresses without following scene, so the pointer may belong to a scene that is already
// gone.
bool StillLoaded(const Runtime& rt, const Scene* scene) {
    const std::vector<Scene*> scenes = rt.loadedScenes();
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

} // namespace

bool SceneFileReader::Load(const std::string& path, Scene& scene,
                           std::vector<SceneFileError>* errors) {
    std::string reason;
    std::optional<std::string> text = File::ReadAllText(path, &reason);
    if (!text) {
        SceneFileError error{path, 0, "can't read the scene file: " + reason};
        Debug::LogError(error.ToString());
        if (errors != nullptr) {
            errors->push_back(std::move(error));
        }
        return false;
    }
    return LoadText(std::move(*text), path, scene, errors);
}

bool SceneFileReader::LoadText(std::string text, const std::string& fileName, Scene& scene,
                               std::vector<SceneFileError>* errors) {
    Runtime& rt = Runtime::Get();
    Scene* previous = rt.activeScene();
    rt.SetActiveScene(scene); // new roots go to the active scene
    std::vector<SceneFileError> found;
    {
        // Declared first and so destroyed last: objects wake at the closing brace, after a failed
        // build has been cleared away and while the target scene is still active.
        ActivationBatch batch;
        LayerNames layers;
        SceneFileDocument document(fileName, std::move(text), found);
        BuildScene(document, scene, layers);
        if (found.empty()) {
            for (auto& [layer, name] : layers) {
                rt.SetLayerName(layer, std::move(name));
            }
        }
    }
    // Callbacks run at the end of the block may have unloaded the previous scene, so it is looked
    // up before use.
    if (previous != nullptr && previous != &scene && StillLoaded(rt, previous)) {
        rt.SetActiveScene(*previous);
    }
    for (const SceneFileError& error : found) {
        Debug::LogError(error.ToString());
    }
    const bool ok = found.empty();
    if (errors != nullptr) {
        // Appended, not replaced, so one vector can collect the errors of several loads.
        errors->insert(errors->end(), found.begin(), found.end());
    }
    return ok;
}
