/*
 * Builds the generated models, pictures and sounds in memory and writes them out under one root
 * folder. GenerateAssets is the way in: it starts seven jobs at once, hands each an AssetWriter of
 * its own, waits for them all and then merges the paths the writers recorded. The jobs share no
 * writer, and none may count on another having finished. Inside a job the steps run in order, and
 * a model's mesh, nodes and prefabs come from the same build.
 */
#include "Generator.h"

#include "AssetWriter.h"
#include "BuiltinDesigns.h"
#include "CharacterRig.h"
#include "FootModel.h"
#include "HandModel.h"
#include "InterfaceSprites.h"
#include "NailShapes.h"
#include "PreviewPrefabs.h"
#include "PropModels.h"
#include "ScenePrefabs.h"
#include "Sheets.h"
#include "Sounds.h"

#include "platform/render/MeshFile.h"

#include <algorithm>
#include <future>
#include <set>

namespace {

// The path leaves out the Resources folder and the extension. BuildHand's skin node names its mesh
// in this same form, so a rename has to be made in both places.
void WriteMesh(AssetWriter& out, const std::string& path, const Mesh& mesh) {
    out.WriteBytes("Resources/" + path + ".mesh", EncodeMesh(mesh));
}

void WriteModels(AssetWriter& out) {
    const GeneratedModel hand = BuildHand();
    WriteMesh(out, "Models/Hand/femaleHand", *hand.skin);
    out.WriteText("Resources/Models/Hand/femaleHand.nodes.xml", NodesToXml(hand.nodes));
    out.WriteText("Resources/Prefabs/Hand/3DHand.xml",
                  HandPrefabXml(hand.nodes, hand.skin->bounds()));
    out.WriteText("Resources/Prefabs/Hand/HandPreview.xml", HandPreviewPrefabXml(hand.nodes));
}

void WriteFootModel(AssetWriter& out) {
    const GeneratedModel foot = BuildFoot();
    WriteMesh(out, "Models/Foot/Foot02", *foot.skin);
    out.WriteText("Resources/Models/Foot/RoomFoot.nodes.xml", NodesToXml(foot.nodes));
    // The toe nails are the short natural shape with its origin in the middle of the nail, so
    // the foot camera, which looks at the nail object, centres the nail on the screen.
    const std::shared_ptr<Mesh> toeNail = BuildNailShape(static_cast<int>(NailShapes().size()) - 1);
    // Only y is shifted: with a bounds centre at y = 0.5, a vertex at y = 0.8 moves to 0.3. The
    // prefabs below get the same offset, so it is taken before the vertices move.
    const Vector3 centre = {0.0f, toeNail->bounds().center.y, 0.0f};
    std::vector<Vector3> moved = toeNail->vertices();
    for (Vector3& v : moved) {
        v = v - centre;
    }
    toeNail->SetVertices(std::move(moved));
    toeNail->RecalculateBounds();
    WriteMesh(out, "Models/Foot/ToeNail", *toeNail);
    out.WriteText("Resources/Prefabs/Foot/RoomFoot.xml",
                  FootPrefabXml(foot.nodes, foot.skin->bounds(), centre));
    out.WriteText("Resources/Prefabs/Foot/FootPreview.xml",
                  FootPreviewPrefabXml(foot.nodes, centre));
}

void WriteProps(AssetWriter& out) {
    for (int i = 0; i < static_cast<int>(NailShapes().size()); ++i) {
        WriteMesh(out, "Models/Nails/" + NailShapes()[static_cast<std::size_t>(i)].name,
                  *BuildNailShape(i));
    }
    std::set<std::string> done;
    for (int i = 0; i < static_cast<int>(BottleShapes().size()); ++i) {
        const auto& b = BottleShapes()[static_cast<std::size_t>(i)];
        // Shapes may share a glass name. The first one writes both meshes, and later ones are
        // skipped together with their polish.
        if (done.insert(b.glass).second) {
            WriteMesh(out, "Models/Bottles/" + b.glass, *BuildBottleGlass(i));
            WriteMesh(out, "Models/Bottles/" + b.polish, *BuildBottlePolish(i));
        }
    }
    // Caps count from 1, in the file name and in BuildCap alike, unlike the zero-based loops
    // around this one.
    for (int n = 1; n <= 11; ++n) {
        WriteMesh(out, "Models/Caps/poklopac_" + std::to_string(n), *BuildCap(n));
    }
    for (int i = 0; i < static_cast<int>(RhinestoneNames().size()); ++i) {
        WriteMesh(out, "Models/Rhinestones/" + RhinestoneNames()[static_cast<std::size_t>(i)],
                  *BuildRhinestone(i));
    }
    for (int i = 0; i < static_cast<int>(RingNames().size()); ++i) {
        WriteMesh(out, "Models/Rings/" + RingNames()[static_cast<std::size_t>(i)], *BuildRing(i));
    }
    WriteMesh(out, "Models/WorldSphere", *BuildWorldSphere());
    WriteLibraryPrefabs(out);
}

void WritePictures(AssetWriter& out) {
    WriteSkinTextures(out);
    WriteTemplates(out);
    WriteStickerAtlas(out);
    WritePatternSheets(out);
    WriteTestPatterns(out);
    WriteStencils(out);
    WriteTattoos(out);
    WriteBrushes(out);
}

void WriteMorePictures(AssetWriter& out) {
    WriteBackgrounds(out);
    WriteWatermark(out);
    WriteFlags(out);
    WritePoseThumbnails(out);
    WriteInterfaceSprites(out);
    WriteCharacters(out);
}

} // namespace

std::vector<std::string> GenerateAssets(const std::string& root) {
    // Independent groups run side by side; each writes its own files, so the bytes do not
    // depend on timing, and the list is sorted at the end.
    using Job = void (*)(AssetWriter&);
    const Job jobs[] = {WriteModels,       WriteFootModel, WriteProps,         WritePictures,
                        WriteMorePictures, WriteSounds,    WriteBuiltinDesigns};
    // All writers exist before the first job starts, because growing the vector later could move
    // them away from the references the jobs hold.
    std::vector<AssetWriter> writers;
    for (std::size_t i = 0; i < std::size(jobs); ++i)
        writers.emplace_back(root);
    std::vector<std::future<void>> running;
    for (std::size_t i = 0; i < std::size(jobs); ++i) {
        running.push_back(std::async(std::launch::async, jobs[i], std::ref(writers[i])));
    }
    // get() rethrows a job's exception, so a failure leaves before assets.list is written. The
    // remaining futures then wait for their jobs while being destroyed, which happens before the
    // writers go.
    for (auto& f : running)
        f.get();
    std::vector<std::string> files;
    for (const auto& w : writers)
        files.insert(files.end(), w.written().begin(), w.written().end());
    std::sort(files.begin(), files.end());
    std::string list;
    for (const auto& f : files)
        list += f + "\n";
    // A fresh writer, used after the merge, keeps assets.list itself out of both the list and the
    // returned names.
    AssetWriter(root).WriteText("assets.list", list);
    return files;
}
