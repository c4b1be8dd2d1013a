/*
 * Renders the generated meshes and pictures into PNG files. RenderPreview makes the GL context and
 * device, then BuildModels reads the hand and foot once into lists of Parts that the mesh sheet
 * and the close-ups share. The bent hand goes another way: PosedHand rebuilds the node tree as
 * scene objects, so that joints can be turned before the skin and the nail placements are read.
 * The picture sheet works on decoded pixels and needs no drawing. A load failure travels as an
 * exception up to RenderPreview, which turns it into false and a message.
 */
#include "Preview.h"

#include "NailShapes.h"
#include "PreviewRendering.h"
#include "PreviewViews.h"
#include "PropModels.h"
#include "Sheets.h"

#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFile.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace {

// The hand's node list as scene objects under a runtime of their own, the skin drawn by a
// SkinnedMeshRenderer on "femaleHand", so the preview bends the skin the way the game does.
class PosedHand {
public:
    // Nodes must be listed parents first: a parent is looked up among the objects already made,
    // and a name not found there, such as the empty one of a root, makes the node a root object.
    // Throws when the node list or a mesh cannot be read.
    PosedHand(const Loader& load, std::shared_ptr<Material> skin, std::shared_ptr<Material> nail) {
        runtime_.CreateScene("Preview", 0);
        pugi::xml_document doc;
        const std::string file = load.root() + "/Resources/Models/Hand/femaleHand.nodes.xml";
        if (!doc.load_file(file.c_str()))
            throw std::runtime_error("cannot read " + file);
        for (auto n : doc.child("nodes").children("node")) {
            // A missing attribute reads as 0, so a node without sx, sy and sz would shrink to a
            // point.
            auto f = [&n](const char* a) { return n.attribute(a).as_float(); };
            const auto parent = nodes_.find(n.attribute("parent").value());
            GameObject* go =
                GameObject::Create(n.attribute("name").value(),
                                   parent == nodes_.end() ? nullptr : &parent->second->transform());
            go->transform().SetLocalPosition({f("px"), f("py"), f("pz")});
            go->transform().SetLocalRotation(Quaternion(f("rx"), f("ry"), f("rz"), f("rw")));
            go->transform().SetLocalScale({f("sx"), f("sy"), f("sz")});
            nodes_[go->name] = go;
        }
        // at throws if the model has no such node, so a renamed node ends the preview with an
        // error rather than a null pointer.
        auto& renderer = nodes_.at("femaleHand")->AddComponent<SkinnedMeshRenderer>();
        renderer.sharedMesh = load.MeshAt("Models/Hand/femaleHand");
        renderer.rootBone = &nodes_.at("Wrist_R")->transform();
        renderer_ = &renderer;
        skin_ = std::move(skin);
        nail_ = std::move(nail);
        nailMesh_ = load.MeshAt("Models/Nails/New5");
    }

    // Turns each finger's three joints by the angles (degrees) about their own x axes.
    void Bend(const std::array<float, 3>& degrees) {
        // The five fingers share the same three angles. Joint numbers start at 1: "Index" with j =
        // 0 gives IndexFinger1_R and takes degrees[0].
        for (const char* finger : {"Thumb", "Index", "Middle", "Ring", "Pinky"}) {
            for (int j = 0; j < 3; ++j) {
                Transform& t =
                    nodes_.at(std::string(finger) + "Finger" + std::to_string(j + 1) + "_R")
                        ->transform();
                // Multiplying on the right turns the joint about its own axis, on top of the
                // rotation it already has. A second call to Bend therefore adds to the first
                // instead of replacing it.
                t.SetLocalRotation(t.localRotation() *
                                   Quaternion::Euler(degrees[static_cast<std::size_t>(j)], 0, 0));
            }
        }
    }

    // Call this after Bend: the skinned mesh and the nail matrices are fetched here, so a list
    // taken earlier keeps the old nail placements. The skin comes first, then the nails from thumb
    // to little finger.
    std::vector<Part> Parts() const {
        std::vector<Part> parts = {
            {renderer_->GetSkinnedMesh(), skin_, renderer_->transform().localToWorldMatrix()}};
        for (const char* n : {"1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ", "3MiddleEdgeNAIL_OBJ",
                              "4RingEdgeNAIL_OBJ", "5PinkyEdgeNAIL_OBJ"}) {
            parts.push_back({nailMesh_, nail_, nodes_.at(n)->transform().localToWorldMatrix()});
        }
        return parts;
    }

private:
    // Declared first so that it is destroyed last, after the raw pointers below. Nothing in this
    // class deletes the objects they point to.
    Runtime runtime_;
    std::map<std::string, GameObject*> nodes_; // by name; the hand's names are unique
    SkinnedMeshRenderer* renderer_ = nullptr;
    std::shared_ptr<Material> skin_, nail_;
    std::shared_ptr<const Mesh> nailMesh_;
};

struct ModelParts {
    std::vector<Part> hand, foot;
};

// Loads the hand and foot in their resting pose. The nails of both share one material, so a change
// to it shows on fingers and toes alike. The skins keep the identity matrix, while each nail is
// placed by the world matrix of its node.
ModelParts BuildModels(const Loader& load) {
    ModelParts s;
    auto skin = MakeMaterial("Skin", Color(191 / 255.0f, 191 / 255.0f, 191 / 255.0f, 1));
    skin->SetMainTexture(load.TextureAt("Texture/Model/FemaleHand_diffuse"));
    auto nail = MakeMaterial("Nail", Color::white());
    nail->SetTexture("_zacrtanje", Solid(64, Color32(196, 30, 74, 255)));
    nail->SetTexture("_Maskazasljokice", Solid(64, Color32(0, 0, 0, 0)));
    // The skin has to stay at index 0 with a nail after it, because RenderPreview takes the
    // materials for PosedHand from hand[0] and hand[1].
    s.hand.push_back({load.MeshAt("Models/Hand/femaleHand"), skin});
    const auto handNodes = NodeWorlds(load.root() + "/Resources/Models/Hand/femaleHand.nodes.xml");
    const auto nailMesh = load.MeshAt("Models/Nails/New5");
    for (const char* n : {"1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ", "3MiddleEdgeNAIL_OBJ",
                          "4RingEdgeNAIL_OBJ", "5PinkyEdgeNAIL_OBJ"}) {
        s.hand.push_back({nailMesh, nail, handNodes.at(n)});
    }
    auto footSkin = MakeMaterial("Skin", Color(191 / 255.0f, 191 / 255.0f, 191 / 255.0f, 1));
    footSkin->SetMainTexture(load.TextureAt("Texture/Model/Foot01DiffuseMap"));
    s.foot.push_back({load.MeshAt("Models/Foot/Foot02"), footSkin});
    const auto footNodes = NodeWorlds(load.root() + "/Resources/Models/Foot/RoomFoot.nodes.xml");
    const auto toeNail = load.MeshAt("Models/Nails/New11");
    for (const char* t : {"Thumb", "Index", "Middle", "Ring", "Pinky"}) {
        // The toe nail nodes are all called "Mesh", so NodeWorlds keys them by parent, as in
        // "Leg_Toe_Thumb02_R/Mesh". This relies on another "Mesh" coming earlier in the list,
        // since the first one met keeps its plain name.
        s.foot.push_back({toeNail, nail, footNodes.at(std::string("Leg_Toe_") + t + "02_R/Mesh")});
    }
    return s;
}

// Tiles are added in reading order and wrap after eight. The renderer must be 256 x 256, because
// Save copies that many pixels out of each tile.
void RenderMeshSheet(SheetRenderer& r, const Loader& load, const ModelParts& scene,
                     const std::string& file) {
    const Color bg(0.82f, 0.8f, 0.82f, 1);
    Sheet sheet{8, 256, {}};
    // Four views of the hand and four of the foot fill the first row of eight exactly.
    for (float yaw : {0.0f, 35.0f, -35.0f, 180.0f}) {
        sheet.tiles.push_back(r.Draw(scene.hand, Orbit({-0.3f, -1.8f, 0.2f}, 17, yaw, 0, 30), bg));
    }
    for (float yaw : {0.0f, 60.0f, -90.0f, 180.0f}) {
        sheet.tiles.push_back(r.Draw(scene.foot, Orbit({0.05f, 0.8f, 0.2f}, 9, yaw, 35, 30), bg));
    }
    auto nailMat = MakeMaterial("Nail", Color::white());
    // The sticker atlas shows how the painting texture lies on each shape.
    nailMat->SetTexture("_zacrtanje", load.TextureAt("Texture/Stickers/StickerAtlas"));
    // Alpha 0 throughout leaves the mask empty, so only the painting texture varies over the
    // shape.
    nailMat->SetTexture("_Maskazasljokice", Solid(64, Color32(0, 0, 0, 0)));
    for (const auto& shape : NailShapes()) {
        const std::vector<Part> parts = {{load.MeshAt("Models/Nails/" + shape.name), nailMat}};
        sheet.tiles.push_back(r.Draw(parts, Orbit({0, 0.75f, 0}, 4.2f, 0, 0, 30), bg));
        sheet.tiles.push_back(r.Draw(parts, Orbit({0, 0.75f, 0}, 4.2f, 60, 25, 30), bg));
    }
    auto glass = MakeMaterial("Glass", Color(0.92f, 0.95f, 1.0f, 1));
    // SheetRenderer::Draw sorts by render queue, so this puts the glass after parts with a lower
    // queue. Without it the glass would be placed by its position in the list alone.
    glass->renderQueue = Material::kTransparentQueue;
    glass->SetFloat("_Opacity", 0.02f); // as the game's bottle glass
    auto cap = MakeMaterial("Standard", Color(0.06f, 0.06f, 0.07f, 1));
    cap->SetFloat("_Glossiness", 0.85f);
    for (std::size_t i = 0; i < BottleShapes().size(); ++i) {
        const auto& b = BottleShapes()[i];
        auto polish = MakeMaterial("Polish", Color::white());
        // Spreads the colours over the bottles: index 0 gives (0.55, 0.35, 0.65), and the sine and
        // cosine terms keep red within 0.15 to 0.95, green within 0.05 to 0.35 and blue within
        // 0.05 to 0.65.
        const float hue = static_cast<float>(i) / 11.0f;
        polish->SetColor("_BaseColor", Color(0.55f + 0.4f * std::sin(hue * 6.28f),
                                             0.2f + 0.15f * std::cos(hue * 9.0f),
                                             0.35f + 0.3f * std::cos(hue * 6.28f), 1));
        if (i + 1 == BottleShapes().size()) {
            // The darkest shades show what the glass does to them.
            polish->SetColor("_BaseColor", Color(0.09f, 0.02f, 0.05f, 1));
        }
        if (i % 3 == 2) {
            polish->SetFloat("_Flakes", 1.0f); // every third bottle shows the glitter finish
        }
        // The cap mesh is lifted to the top of the neck, while polish and glass stay at the
        // origin. Cap files count from 1, so bottle 0 wears poklopac_1.
        const Matrix4x4 capAt = Matrix4x4::Translate({0, kBottleNeckTop, 0});
        const std::vector<Part> parts = {
            {load.MeshAt("Models/Bottles/" + b.polish), polish},
            {load.MeshAt("Models/Caps/poklopac_" + std::to_string(i + 1)), cap, capAt},
            {load.MeshAt("Models/Bottles/" + b.glass), glass}};
        sheet.tiles.push_back(r.Draw(parts, Orbit({0, 1.3f, 0}, 7.5f, 20, 15, 30), bg));
    }
    for (const auto& name : RhinestoneNames()) {
        auto gem = MakeMaterial("Gem", Color::white());
        gem->SetColor("_BaseColor", Color(0.85f, 0.9f, 1.0f, 1));
        sheet.tiles.push_back(r.Draw({{load.MeshAt("Models/Rhinestones/" + name), gem}},
                                     Orbit({0, 0, 0}, 3.2f, 15, 30, 30),
                                     Color(0.2f, 0.2f, 0.25f, 1)));
    }
    for (const auto& name : RingNames()) {
        const auto mesh = load.MeshAt("Models/Rings/" + name);
        auto gold = MakeMaterial("Standard", Color(0.95f, 0.78f, 0.4f, 1));
        gold->SetFloat("_Metallic", 1.0f);
        gold->SetFloat("_Glossiness", 0.8f);
        auto silver = MakeMaterial("Standard", Color(0.9f, 0.9f, 0.92f, 1));
        silver->SetFloat("_Metallic", 1.0f);
        silver->SetFloat("_Glossiness", 0.85f);
        auto accent = MakeMaterial("Gem", Color::white());
        // One mesh is drawn three times, once for each submesh: 0 in gold, 1 in silver and 2 as
        // the stone. A ring file therefore needs its submeshes in this order.
        std::vector<Part> parts = {{mesh, gold, Matrix4x4::identity(), 0},
                                   {mesh, silver, Matrix4x4::identity(), 1},
                                   {mesh, accent, Matrix4x4::identity(), 2}};
        sheet.tiles.push_back(r.Draw(parts, Orbit({0, 0, -0.3f}, 7.5f, 25, -35, 30), bg));
    }
    auto sphere = MakeMaterial("Background", Color::white());
    sphere->SetTexture("_node_2", load.TextureAt("Texture/back_Svetalca"));
    sphere->SetColor("_node_41", Color::white());
    // The camera stands at the origin, where the mesh itself is placed, instead of circling it
    // from outside as in the tiles above.
    sheet.tiles.push_back(r.Draw({{load.MeshAt("Models/WorldSphere"), sphere}},
                                 View{Vector3::zero(), Quaternion::identity(), 70}, bg));
    sheet.Save(file, 256);
}

// Every picture scaled into a 192 x 192 tile, chequered so transparent parts show.
void RenderPictureSheet(const std::string& generated, const std::string& file) {
    std::vector<std::string> pictures;
    for (const auto& e : std::filesystem::recursive_directory_iterator(generated + "/Resources")) {
        if (e.path().extension() == ".png")
            pictures.push_back(e.path().string());
    }
    // Directory iteration has no fixed order; sorting by path keeps each picture's place the same
    // from run to run.
    std::sort(pictures.begin(), pictures.end());
    Sheet sheet{10, 192, {}};
    for (const auto& p : pictures) {
        const auto bytes = File::ReadAllBytes(p);
        const auto image = DecodePng(*bytes);
        std::vector<Color32> tile(192 * 192);
        for (int y = 0; y < 192; ++y) {
            for (int x = 0; x < 192; ++x) {
                // Takes the nearest source pixel without averaging, and scales each axis by
                // itself, so a picture that isn't square is stretched. The index stays inside the
                // picture: at width 512, x = 191 reads column 509.
                const int sx = x * static_cast<int>(image->width) / 192;
                const int sy = y * static_cast<int>(image->height) / 192;
                const Color32 c = image->pixels[static_cast<std::size_t>(sy) * image->width + sx];
                // Squares of 12 pixels, 16 to a side, alternating between grey 200 and 150.
                const int check = ((x / 12 + y / 12) % 2) ? 200 : 150;
                // Blends the picture over the chequer by alpha. With v = 200, alpha 128 and grey
                // 150 this is (25600 + 19050) / 255 = 175; alpha 255 gives v itself and alpha 0
                // the bare grey.
                auto mix = [&](int v) {
                    return static_cast<std::uint8_t>((v * c.a + check * (255 - c.a)) / 255);
                };
                tile[static_cast<std::size_t>(y) * 192 + x] =
                    Color32(mix(c.r), mix(c.g), mix(c.b), 255);
            }
        }
        sheet.tiles.push_back(std::move(tile));
    }
    sheet.Save(file, 192);
}

} // namespace

// Returns false if the context or device cannot be made, or if anything below throws a standard
// exception. Pictures written before a failure stay on disk.
bool RenderPreview(const std::string& generatedDir, const std::string& shaderDir,
                   const std::string& previewDir, std::string* error) {
    // The context must exist before the device is created, and being declared first it also
    // outlives it.
    auto context = EglContext::Create(error);
    if (!context)
        return false;
    GlDeviceOptions options;
    options.shaderFolder = shaderDir;
    auto device = GlDevice::Create(options, error);
    if (!device)
        return false;
    std::filesystem::create_directories(previewDir);
    try {
        const Loader load(generatedDir);
        const ModelParts scene = BuildModels(load);
        {
            // The braces release the small renderer and its target before the large one is made.
            SheetRenderer tiles(*device, 256, 256);
            RenderMeshSheet(tiles, load, scene, previewDir + "/meshes.png");
        }
        // Draws at 2560 x 1440 internally and returns 1280 x 720, the size that the WritePng calls
        // below have to repeat.
        SheetRenderer wide(*device, 1280, 720);
        const Color bg(0.86f, 0.84f, 0.86f, 1);
        Sheet::WritePng(
            previewDir + "/hand_whole.png", 1280, 720,
            wide.Draw(scene.hand, View{{-0.3f, -1.2f, -17.0f}, Quaternion::identity(), 31}, bg));
        Sheet::WritePng(
            previewDir + "/hand_index.png", 1280, 720,
            wide.Draw(scene.hand,
                      View{{-1.739086f, 0.8391604f, -9.83996f}, Quaternion::Euler(0, 0, 9.96f), 24},
                      bg));
        Sheet::WritePng(previewDir + "/hand_side.png", 1280, 720,
                        wide.Draw(scene.hand, Orbit({-0.6f, 0.2f, 0.2f}, 7.5f, 50, 15, 30), bg));
        // Every finger's joints bent towards the palm (positive angles about the joints' x).
        PosedHand bent(load, scene.hand[0].material, scene.hand[1].material);
        // Bend comes before Parts, which reads the pose as it stands at that moment.
        bent.Bend({25, 35, 25});
        Sheet::WritePng(previewDir + "/hand_bent.png", 1280, 720,
                        wide.Draw(bent.Parts(), Orbit({-0.6f, -0.4f, 0.6f}, 9.0f, 70, 10, 30), bg));
        Sheet::WritePng(previewDir + "/foot.png", 1280, 720,
                        wide.Draw(scene.foot, Orbit({0.05f, 0.5f, -0.6f}, 5.5f, 0, 40, 30), bg));
        RenderPictureSheet(generatedDir, previewDir + "/sheets.png");
        RenderViewSheets(*device, load, previewDir);
    } catch (const std::exception& e) {
        // error may be null here, in which case only the return value tells of the failure.
        if (error)
            *error = e.what();
        return false;
    }
    return true;
}
