/*
 * Takes a fixed series of 1280 x 720 pictures of the hand and foot: whole, nail by nail, in each
 * skin tint and with two saved designs. RenderViewSheets loads the meshes and nail matrices once
 * into two ViewModels, and AssembleView turns a model and a design into a list of Parts.
 * ViewSheet::Shoot draws such a list, writes the picture and keeps a small copy for the contact
 * sheet, which is saved at the end. Skin materials are shared between the lists, so the order of
 * colour changes and shots matters.
 */
#include "PreviewViews.h"

#include "PreviewRendering.h"

#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"

#include <array>
#include <filesystem>
#include <utility>

namespace {

constexpr int kViewWidth = 1280, kViewHeight = 720;
// A quarter of the full size each way, so ScaleDown averages blocks of 4 x 4 pixels.
constexpr int kViewTileWidth = 320, kViewTileHeight = 180;

// The game's skin tints ("placement" table), as the skin colour buttons set them.
constexpr std::array<Color, 4> kViewSkinTints = {{{0.7490196f, 0.7490196f, 0.7490196f, 1.0f},
                                                  {0.654902f, 0.6431373f, 0.6313726f, 1.0f},
                                                  {0.69803923f, 0.6745098f, 0.5686275f, 1.0f},
                                                  {0.3372549f, 0.32941177f, 0.32156864f, 1.0f}}};

constexpr std::array<const char*, 5> kViewHandNails = {{"1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ",
                                                        "3MiddleEdgeNAIL_OBJ", "4RingEdgeNAIL_OBJ",
                                                        "5PinkyEdgeNAIL_OBJ"}};
// In the same order as kViewHandNails, because the finger pictures take their names from here by
// the index of the nail.
constexpr std::array<const char*, 5> kViewToes = {{"Thumb", "Index", "Middle", "Ring", "Pinky"}};

// The index into nails also selects the painting files of a design, so they must run from thumb or
// big toe to the smallest.
struct ViewModel {
    std::shared_ptr<const Mesh> skinMesh;
    std::shared_ptr<Material> skin;
    std::vector<Matrix4x4> nails;
    std::shared_ptr<const Mesh> nailMesh;
};

std::shared_ptr<Material> ViewSkinMaterial(const Loader& load, const char* texture, Color tint) {
    auto m = MakeMaterial("Skin", tint);
    m->SetMainTexture(load.TextureAt(texture));
    m->SetFloat("_Glossiness", 0.38f);
    return m;
}

// The bare nail of the game's nail material, optionally with a design's painting and glitter.
std::shared_ptr<Material> ViewNailMaterial(const Loader& load, const std::string& design,
                                           int nail) {
    auto m = MakeMaterial("Nail", Color(0.96f, 0.8f, 0.78f, 1));
    m->SetFloat("_Glossiness", 0.93f);
    // Without a design both textures are fully transparent, which sets them explicitly and needs
    // no saved files.
    if (design.empty()) {
        m->SetTexture("_zacrtanje", Solid(16, Color32(0, 0, 0, 0)));
        m->SetTexture("_Maskazasljokice", Solid(16, Color32(0, 0, 0, 0)));
        return m;
    }
    // File numbers start at 1: nail 0 of design "0" reads TexCrtanje1_0.png and
    // TexMaskaSljokice1_0.png. A missing file makes PictureFile throw.
    const std::string suffix = std::to_string(nail + 1) + "_" + design + ".png";
    m->SetTexture("_zacrtanje",
                  load.PictureFile("StreamingAssets/Save/Textures/TexCrtanje" + suffix));
    m->SetTexture("_Maskazasljokice",
                  load.PictureFile("StreamingAssets/Save/Textures/TexMaskaSljokice" + suffix));
    return m;
}

// Makes new nail materials on each call, but shares the model's skin material and the backdrop. A
// later SetColor on the skin therefore also changes lists that were assembled before.
std::vector<Part> AssembleView(const Loader& load, const ViewModel& model,
                               const std::string& design, const Part& backdrop) {
    std::vector<Part> parts = {backdrop, {model.skinMesh, model.skin}};
    for (std::size_t i = 0; i < model.nails.size(); ++i) {
        parts.push_back(
            {model.nailMesh, ViewNailMaterial(load, design, static_cast<int>(i)), model.nails[i]});
    }
    return parts;
}

// Straight at a nail: the nail's +z points into it and +y along it to the free edge; the camera
// looks along +z with the finger pointing up the screen, at the middle of the bed.
View AtNail(const Matrix4x4& nail, float distance, float fov) {
    // Normalizing removes the node's scale, so distance is in world units. For an unmoved nail and
    // distance 5 the centre is (0, 0.55, 0) and the camera stands at (0, 0.55, -5).
    const Vector3 along = nail.MultiplyVector(Vector3(0, 1, 0)).normalized();
    const Vector3 into = nail.MultiplyVector(Vector3(0, 0, 1)).normalized();
    const Vector3 centre = nail.MultiplyPoint3x4(Vector3(0, 0.55f, 0));
    const Quaternion rot = Quaternion::LookRotation(into, along);
    return View{centre - into * distance, rot, fov};
}

class ViewSheet {
public:
    ViewSheet(GlDevice& device, std::string folder)
        : renderer_(device, kViewWidth, kViewHeight), folder_(std::move(folder)) {}

    // The folder must already exist. The order of the calls is the order of the tiles on the
    // contact sheet.
    void Shoot(const std::string& name, const std::vector<Part>& parts, const View& view) {
        const auto px = renderer_.Draw(parts, view, Color(0.9f, 0.86f, 0.87f, 1));
        Sheet::WritePng(folder_ + "/" + name + ".png", kViewWidth, kViewHeight, px);
        contact_.tiles.push_back(
            ScaleDown(px, kViewWidth, kViewHeight, kViewTileWidth, kViewTileHeight));
    }
    void SaveContact(const std::string& file) const { contact_.Save(file, kViewTileHeight); }

private:
    SheetRenderer renderer_;
    std::string folder_;
    // Four tiles of 320 make the contact sheet 1280 pixels wide.
    Sheet contact_{4, kViewTileWidth, {}};
};

} // namespace

void RenderViewSheets(GlDevice& device, const Loader& load, const std::string& previewDir) {
    const std::string folder = previewDir + "/views";
    std::filesystem::create_directories(folder);
    auto sphere = MakeMaterial("Background", Color::white());
    // The low queue makes Draw's sort put the backdrop ahead of parts with higher queues, whatever
    // their place in the list.
    sphere->renderQueue = 1000;
    sphere->SetTexture("_node_2", load.TextureAt("Texture/back_Default"));
    sphere->SetColor("_node_41", Color(0.3843137f, 0.3843137f, 0.3843137f, 1));
    const Part backdrop{load.MeshAt("Models/WorldSphere"), sphere};

    const auto handNodes = NodeWorlds(load.root() + "/Resources/Models/Hand/femaleHand.nodes.xml");
    ViewModel hand{load.MeshAt("Models/Hand/femaleHand"),
                   ViewSkinMaterial(load, "Texture/Model/FemaleHand_diffuse", kViewSkinTints[0]),
                   {},
                   load.MeshAt("Models/Nails/New2")};
    for (const char* n : kViewHandNails)
        hand.nails.push_back(handNodes.at(n));
    const auto footNodes = NodeWorlds(load.root() + "/Resources/Models/Foot/RoomFoot.nodes.xml");
    ViewModel foot{load.MeshAt("Models/Foot/Foot02"),
                   ViewSkinMaterial(load, "Texture/Model/Foot01DiffuseMap", kViewSkinTints[0]),
                   {},
                   load.MeshAt("Models/Nails/New11")};
    for (const char* t : kViewToes)
        foot.nails.push_back(footNodes.at(std::string("Leg_Toe_") + t + "02_R/Mesh"));

    ViewSheet sheet(device, folder);
    const View wholeHand{{-0.3f, -1.6f, -12.5f}, Quaternion::identity(), 31};
    const View wholeFoot = Orbit({0.05f, 0.5f, -0.6f}, 5.5f, 0, 40, 30);
    // Both lists are reused for the close-ups that follow, so the nail materials are built only
    // once for them. They show the first skin tint as long as no SetColor has been called.
    const auto bareHand = AssembleView(load, hand, "", backdrop);
    const auto bareFoot = AssembleView(load, foot, "", backdrop);
    sheet.Shoot("hand", bareHand, wholeHand);
    for (std::size_t i = 0; i < hand.nails.size(); ++i)
        sheet.Shoot(std::string("finger_") + kViewToes[i], bareHand,
                    AtNail(hand.nails[i], 5.0f, 24));
    sheet.Shoot("foot", bareFoot, wholeFoot);
    for (std::size_t i = 0; i < foot.nails.size(); ++i)
        sheet.Shoot(std::string("toe_") + kViewToes[i], bareFoot, AtNail(foot.nails[i], 2.2f, 24));
    for (std::size_t k = 0; k < kViewSkinTints.size(); ++k) {
        // The colour must be set before the shot, since the shared material is read when drawing.
        hand.skin->SetColor(kViewSkinTints[k]);
        sheet.Shoot("skin_" + std::to_string(k), AssembleView(load, hand, "", backdrop), wholeHand);
    }
    // Puts the first tint back, or the design pictures would show the last one from the loop.
    hand.skin->SetColor(kViewSkinTints[0]);
    const auto designHand = AssembleView(load, hand, "0", backdrop);
    sheet.Shoot("design0_hand", designHand, wholeHand);
    sheet.Shoot("design0_index", designHand, AtNail(hand.nails[1], 5.0f, 24));
    // The foot keeps this tint from here on, which is why the bare foot pictures are taken
    // earlier.
    foot.skin->SetColor(kViewSkinTints[2]);
    const auto designFoot = AssembleView(load, foot, "1", backdrop);
    sheet.Shoot("design1_foot", designFoot, wholeFoot);
    sheet.Shoot("design1_bigtoe", designFoot, AtNail(foot.nails[0], 2.6f, 24));
    // Saved last so that it holds all 20 shots, which fill five rows of four.
    sheet.SaveContact(previewDir + "/contact.png");
}
