/*
 * Runs the real design scene headless and checks what the rest of the game relies on there. A
 * table of object paths is compared with the loaded scene, once for the hand and once for the
 * foot; further tests fly the camera, paint and undo, save and reopen, and read the tuning curves.
 * Each test owns a DesignScene, and the game advances only while that fixture steps frames, so an
 * action is followed by a wait before its result is read. The scene publishes its objects through
 * process-wide globals, which is why started() is asserted before they are used.
 */
#include "DesignSceneFixture.h"
#include "DevKeys.h"
#include "ScenarioRunner.h"
#include "ScenarioScript.h"

#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/hand/AnimationSaka.h"
#include "game/hand/NokatBase.h"
#include "game/painting/Farbanje.h"
#include "game/storage/Parser.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Index k here and in kFingers means the same finger. Camera targets and
// ParserPlacement::getSakaObject count from 1 instead, so the middle finger is index 2 in both
// arrays and target 3.
constexpr std::array<const char*, 5> kHandNails = {"1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ",
                                                   "3MiddleEdgeNAIL_OBJ", "4RingEdgeNAIL_OBJ",
                                                   "5PinkyEdgeNAIL_OBJ"};
constexpr std::array<const char*, 5> kFingers = {"Thumb", "Index", "Middle", "Ring", "Pinky"};

// An object by path whose first step is active; later steps may be inactive.
GameObject* FindAny(const std::string& path) {
    // "femaleHand/HandLook/Quad" splits into "femaleHand" and "HandLook/Quad". Without a slash,
    // find gives npos, substr(0, npos) is the whole name, and the first lookup is already the
    // answer.
    const std::size_t slash = path.find('/');
    GameObject* first = GameObject::Find(path.substr(0, slash));
    if (first == nullptr || slash == std::string::npos) {
        return first;
    }
    // The rest of the path is looked up from the first object's transform, which is what lets
    // later steps be inactive.
    const Transform* rest = first->transform().Find(path.substr(slash + 1));
    return rest != nullptr ? &rest->gameObject() : nullptr;
}

// Says in which run a row is checked: Both in the hand run and the foot run, the others only in
// their own.
enum class Model { Both, Hand, Foot };
// None means that the collider is not checked, not that the object must be without one.
enum class Shape { None, Box, Mesh };

// One expectation about the scene. The constructor's defaults check nothing beyond existence, so a
// row with just a model and a path only asks that the object is there.
struct Row {
    Row(Model m, std::string p, int l = -1, Shape c = Shape::None,
        std::vector<std::string> props = {}, bool mesh = false)
        : model(m), path(std::move(p)), layer(l), collider(c), properties(std::move(props)),
          needsMesh(mesh) {}
    Model model;
    std::string path;
    int layer; // -1: any
    Shape collider;
    std::vector<std::string> properties; // of the renderer's material
    bool needsMesh;
};

std::vector<Row> ContractRows() {
    // The values after the path are layer, collider, material properties and mesh, in that order.
    // A row that needs a later value must spell out the ones before it, hence the many -1 and
    // Shape::None entries.
    std::vector<Row> rows = {
        {Model::Both, "ScriptsHolder"},
        {Model::Both, "Canvas"},
        {Model::Both, "CanvasCamera"},
        {Model::Both, "Directional light"},
        {Model::Both, "WorldSphere", -1, Shape::None, {"_node_2", "_node_41"}, true},
        {Model::Both, "WatherMark"},
        {Model::Both, "Stiker", 10, Shape::Box, {"_node_2"}, true},
        {Model::Both, "Rhinestone", 10, Shape::Box},
        {Model::Both, "Rhinestone/Gem", 10, Shape::None, {"_BaseColor"}, true},
        {Model::Both, "Rhinestone_Origin", -1, Shape::None, {"_BaseColor"}, true},
        {Model::Both, "RingInterface_Origin/RingWithStone", -1, Shape::None, {}, true},
        {Model::Both, "RingInterface_Origin/Rhinestone", -1, Shape::None, {"_BaseColor"}, true},
        {Model::Both, "StikerInterface_Origin"},
        {Model::Hand, "3DHand"},
        {Model::Hand, "femaleHandNUL"},
        {Model::Hand, "femaleHand", -1, Shape::Box, {"_Color", "_MainTex"}},
        {Model::Hand, "femaleHand/HandLook/Quad"},
        {Model::Hand, "GlavnaKamera holder/Main Camera"},
        {Model::Hand, "ThumbCamera"},
        {Model::Hand, "NextNail"},
        {Model::Hand, "Canvas/OmbreMenu/BackNail"},
        {Model::Hand, "HandShadowCatcher"},
        {Model::Foot, "RoomFoot"},
        {Model::Foot, "RoomFoot/HolderCamera/SceneCamera"},
        {Model::Foot, "ThumbCameraFoot"},
        {Model::Foot, "NextFootBtn"},
        {Model::Foot, "Canvas/OmbreMenu/BackFoot"},
        {Model::Foot, "FootShadowCatcher"},
        {Model::Foot, "Foot02/LookAt"},
        {Model::Foot, "Foot02/LookAtSide"},
        {Model::Foot, "Foot02/Mesh", -1, Shape::Box, {"_Color", "_MainTex"}, true},
    };
    // The key appears twice in these paths, as the folder and as the prefix of its parts: "All
    // Polishes2/Amberlyn/AmberlynStaklo" and "All Polishes2/Amberlyn/AmberlynLak".
    for (const char* key : {"Amberlyn", "Bellweth", "Corvina", "Dunmore", "Elsmere", "Fenwick",
                            "Galloway", "Harwell", "Islay"}) {
        const std::string base = std::string("All Polishes2/") + key + "/" + key;
        rows.push_back({Model::Both, base + "Staklo", -1, Shape::None, {}, true});
        rows.push_back({Model::Both, base + "Lak", -1, Shape::None, {}, true});
    }
    // These two have fixed part names, "LStaklo" and "LLak", without the key as prefix, so they
    // can't join the loop above.
    for (const char* key : {"JuniperPolish_1", "JuniperPolish_2"}) {
        const std::string base = std::string("All Polishes2/") + key;
        rows.push_back({Model::Both, base + "/LStaklo", -1, Shape::None, {}, true});
        rows.push_back({Model::Both, base + "/LLak", -1, Shape::None, {}, true});
    }
    // Numbering starts at 1 and includes 11, for poklopac_1 to poklopac_11 as well as New1 to
    // New11.
    for (int n = 1; n <= 11; ++n) {
        rows.push_back({Model::Both, "poklopac_" + std::to_string(n), -1, Shape::None, {}, true});
        rows.push_back(
            {Model::Both, "HolderNoktiMesh/New" + std::to_string(n), -1, Shape::None, {}, true});
    }
    for (const char* stone : {"Rhinestone_Round", "Rhinestone_Oval", "Rhinestone_Pear",
                              "Rhinestone_Heart", "Rhinestone_Square", "Rhinestone_Marquise"}) {
        rows.push_back(
            {Model::Both, std::string("RhinestonesMesh/") + stone, -1, Shape::None, {}, true});
    }
    for (const char* ring : {"Ring_Solitaire", "Ring_Halo", "Ring_Twist", "Ring_Signet"}) {
        rows.push_back({Model::Both, std::string("RingsMesh/") + ring, -1, Shape::None, {}, true});
    }
    // Shared by the rows for the nails and for the surfaces below them, on hand and foot alike.
    const std::vector<std::string> nailSlots = {"_zacrtanje", "_Maskazasljokice"};
    for (int k = 0; k < 5; ++k) {
        const std::string finger = kFingers[static_cast<std::size_t>(k)];
        const std::string nail = kHandNails[static_cast<std::size_t>(k)];
        rows.push_back({Model::Hand, finger + "Finger1_R", 12, Shape::Box});
        rows.push_back({Model::Hand, nail, 9, Shape::Mesh, nailSlots, true});
        // Every hand nail carries all eleven surfaces. They are expected on layer 13 because the
        // table is checked with no finger chosen; once the camera has gone to a finger, the view
        // test below expects to hit one on layer 8.
        for (int s = 1; s <= 11; ++s) {
            rows.push_back({Model::Hand, nail + "/holderNew/New" + std::to_string(s), 13,
                            Shape::Mesh, nailSlots, true});
        }
        for (const char* child : {"/StikerHolder", "/CirkonHolder"}) {
            rows.push_back({Model::Hand, nail + child});
        }
        rows.push_back({Model::Hand, nail + "/MeshPattern", -1, Shape::None, {"_MainTex"}, true});
        // Builds names such as "Leg_Toe_Middle01_R" for the tap box and "Leg_Toe_Middle02_R/Mesh"
        // for the nail.
        const std::string toe = "Leg_Toe_" + finger;
        rows.push_back({Model::Foot, toe + "01_R", 12, Shape::Box});
        rows.push_back({Model::Foot, toe + "02_R/Mesh", 9, Shape::Mesh, nailSlots, true});
        // A toe has a single surface, New11, directly under its mesh with no holderNew between,
        // and it is on layer 8 from the start.
        rows.push_back({Model::Foot, toe + "02_R/Mesh/New11", 8, Shape::Mesh, nailSlots, true});
        rows.push_back({Model::Foot, toe + "02_R/Mesh/StikerHolder"});
        rows.push_back({Model::Foot, toe + "02_R/Mesh/CirkonHolder"});
        rows.push_back(
            {Model::Foot, toe + "02_R/Mesh/MeshPattern", -1, Shape::None, {"_MainTex"}, true});
    }
    // There are four ring slots for each model, numbered from 0, so this index is not a finger
    // index.
    for (int k = 0; k < 4; ++k) {
        for (const std::string slot : {"RingInstanca_", "RingInstancaFoot_"}) {
            const Model model = slot == "RingInstanca_" ? Model::Hand : Model::Foot;
            const std::string path = slot + std::to_string(k);
            rows.push_back({model, path, 16, Shape::Box});
            rows.push_back({model, path + "/RingWithStone", -1, Shape::None, {}, true});
            rows.push_back({model, path + "/Rhinestone", -1, Shape::None, {"_BaseColor"}, true});
        }
    }
    return rows;
}

// The ASSERT macros return from this function only. A missing object therefore ends its own row
// and spares the null dereferences below, while the caller goes on to the next row and one run can
// report several broken rows.
void CheckRow(const Row& row) {
    SCOPED_TRACE(row.path);
    GameObject* object = FindAny(row.path);
    ASSERT_NE(object, nullptr);
    if (row.layer >= 0) {
        EXPECT_EQ(object->layer(), row.layer);
    }
    switch (row.collider) {
    case Shape::Box:
        EXPECT_NE(object->GetComponent<BoxCollider>(), nullptr);
        break;
    case Shape::Mesh: {
        // A mesh collider without a mesh would still be found as a component, so its mesh is
        // checked separately.
        const auto* collider = object->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_NE(collider->sharedMesh, nullptr);
        break;
    }
    case Shape::None:
        break;
    }
    if (row.needsMesh) {
        const auto* filter = object->GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        EXPECT_NE(filter->sharedMesh, nullptr);
    }
    if (!row.properties.empty()) {
        // Properties are asked of the shared material, and both pointers are asserted first
        // because the loop dereferences them.
        const Renderer* renderer = object->GetComponent<Renderer>();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->sharedMaterial(), nullptr);
        for (const std::string& property : row.properties) {
            EXPECT_TRUE(renderer->sharedMaterial()->HasProperty(property)) << property;
        }
    }
}

} // namespace

// Every object the game finds by name or path is there, on its layer, with its collider, mesh
// and material slots; the model not chosen has removed itself.
TEST(DesignSceneTest, SceneHoldsEveryObjectTheGameFinds) {
    // Each pass builds and destroys its own scene. The fixture's destructor resets the game state,
    // so the foot run does not inherit the hand's.
    for (const bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        LogCapture log;
        // As a new design opens: no finger chosen yet.
        DesignScene scene(hand, 1280, 720, "SkinColor");
        ASSERT_TRUE(scene.started());
        // The message is evaluated only when the expectation fails, which is when the list has an
        // element 0. The capture is declared before the scene, so errors logged while it loads
        // count too.
        EXPECT_TRUE(log.Messages(LogType::Error).empty()) << log.Messages(LogType::Error)[0];
        ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene()->name(), "FARBANJE scena");
        for (const Row& row : ContractRows()) {
            // With hand false, a Hand row gives true == false and is skipped, while a Foot row
            // gives false == false and is checked.
            if (row.model == Model::Both || (row.model == Model::Hand) == hand) {
                CheckRow(row);
            }
        }
        // The names are those of the other model: the hand run expects RoomFoot to be gone, the
        // foot run 3DHand.
        EXPECT_EQ(GameObject::Find(hand ? "RoomFoot" : "3DHand"), nullptr);
        EXPECT_EQ(GameObject::Find(hand ? "FootShadowCatcher" : "HandShadowCatcher"), nullptr);
        for (const char* layer : {"NokatMaska", "NokatMaskaDisabled"}) {
            EXPECT_GE(LayerMask::NameToLayer(layer), 0) << layer;
        }
        // The number itself matters, since the ray test below builds its mask as 1 << 8.
        EXPECT_EQ(LayerMask::NameToLayer("NokatMaska"), 8);
        EXPECT_EQ(SC::farbanje.get(), GameObject::Find("ScriptsHolder")->GetComponent<Farbanje>());
    }
}

namespace {

// Moves the editor camera to target v and waits until the move has ended.
void MoveTo(DesignScene& scene, AnimationSaka& camera, int v) {
    // SetTarget only starts the move; the frames stepped below carry it out.
    camera.SetTarget(v);
    // The camera's parent is what travels, and its local position is compared with target(), so
    // both must stay in the parent's space.
    Transform* rig = camera.transform().parent();
    for (int frame = 0; frame < 2400; ++frame) {
        scene.Frames(1);
        // With isModelNail set, arriving within 0.01 is enough. Otherwise frame must also pass
        // 130, which means 132 steps or 2.2 seconds at 60 frames a second, a little more than the
        // two seconds of a foot move. The limit of 2400 steps ends the loop without a failure, so
        // a camera that never arrives shows up in the caller's checks.
        if (Vector3::Distance(rig->localPosition(), camera.target()) <= 0.01f &&
            (GlobalVariables::isModelNail || frame > 130)) {
            break;
        }
    }
    scene.Frames(2);
}

} // namespace

// From each finger's or toe's view the middle of the screen is on its nail, well inside its
// painting texture; from the whole-model view a tap on each finger or toe hits its tap collider.
TEST(DesignSceneTest, FingerViewsLookAtTheirNails) {
    for (const bool hand : {true, false}) {
        SCOPED_TRACE(hand ? "hand" : "foot");
        LogCapture quiet;
        // The default brush mode matters here: the fixture then zooms back to target 0, the
        // whole-model view that the tap checks need.
        DesignScene scene(hand);
        ASSERT_TRUE(scene.started());
        AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
        ASSERT_NE(camera, nullptr);
        const Camera* view = camera->GetComponent<Camera>();
        for (int k = 0; k < 5; ++k) {
            const std::string name = std::string(hand ? "" : "Leg_Toe_") +
                                     kFingers[static_cast<std::size_t>(k)] +
                                     (hand ? "Finger1_R" : "01_R");
            const auto* box = GameObject::Find(name)->GetComponent<BoxCollider>();
            // The box's centre is in its own space, so it goes to world space first and then to
            // the screen. The ray back through that point must meet this same box first, which
            // fails if a neighbour's box covers it.
            const Vector3 screen =
                view->WorldToScreenPoint(box->transform().TransformPoint(box->center));
            RaycastHit hit;
            // The mask 1 << 12 leaves only the tap colliders' layer, so skin and nails can't stop
            // the ray.
            ASSERT_TRUE(Physics::Raycast(view->ScreenPointToRay(screen), hit, 500.0f, 1 << 12))
                << name;
            EXPECT_EQ(hit.collider->gameObject().name, name);
        }
        for (int v = 1; v <= 5; ++v) {
            SCOPED_TRACE(v);
            MoveTo(scene, *camera, v);
            RaycastHit hit;
            const Vector3 middle(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
            // Only surfaces on layer 8 can be hit, so this also fails if the chosen nail's surface
            // was not put on that layer.
            ASSERT_TRUE(Physics::Raycast(view->ScreenPointToRay(middle), hit, 500.0f, 1 << 8));
            const Transform& surface = hit.collider->transform();
            // A hand surface sits at nail/holderNew/NewN, two steps below its nail; a toe's sits
            // at Mesh/New11, one step below.
            const Transform* nail = hand ? surface.parent()->parent() : surface.parent();
            EXPECT_EQ(nail->gameObject().GetComponent<Renderer>() != nullptr, true);
            EXPECT_EQ(ParserPlacement::getSakaObject(v), &nail->gameObject());
            // Texture coordinates run from 0 to 1, so these bounds keep the hit at least a fifth
            // of the texture away from each edge.
            EXPECT_GT(hit.textureCoord.x, 0.2f);
            EXPECT_LT(hit.textureCoord.x, 0.8f);
            EXPECT_GT(hit.textureCoord.y, 0.2f);
            EXPECT_LT(hit.textureCoord.y, 0.8f);
        }
    }
}

// The player's path: a tap on the middle finger flies the camera to it, a drag paints nail 3
// and no other, and undo takes the stroke back.
TEST(DesignSceneTest, TapMiddleFingerPaintItsNailAndUndo) {
    LogCapture quiet;
    DesignScene scene(true);
    ASSERT_TRUE(scene.started());
    const Camera* view = GlobalVariables::GetAnimationSaka()->GetComponent<Camera>();
    const auto* box = GameObject::Find("MiddleFinger1_R")->GetComponent<BoxCollider>();
    // Worked out while the whole hand is in view; after the camera has moved, the same screen
    // point would no longer be the finger.
    const Vector3 tap = view->WorldToScreenPoint(box->transform().TransformPoint(box->center));
    // The wait lets the camera arrive before the drag begins. The drag's midpoint is (640, 360),
    // the middle of the 1280 by 720 screen, where the view test expects the nail.
    const std::string script = "tap " + std::to_string(static_cast<int>(tap.x)) + " " +
                               std::to_string(static_cast<int>(tap.y)) +
                               "\nwait 900\ndrag 560 330 720 390 20\nwait 3";
    // The runner advances the game through this callback, so its waits and drags step the same
    // frames as the fixture does.
    ScenarioRunner runner([&scene] { scene.Frames(1); }, scene.app().pointer(), nullptr);
    auto* painter = GameObject::Find("ScriptsHolder")->GetComponent<Farbanje>();
    ASSERT_EQ(painter->listTexture.size(), 5u);
    std::vector<std::vector<Color32>> before;
    for (const auto& tex : painter->listTexture) {
        // Copies the pixels, because changed() later reads the live texture at the same index.
        before.emplace_back(tex->data(), tex->data() + tex->width() * tex->height());
    }
    const ScenarioResult r = runner.Run(ScenarioScript::Parse(script));
    ASSERT_TRUE(r.ok) << r.message;

    AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
    EXPECT_EQ(camera->Target(), 3);
    const Vector3 rig = camera->transform().parent()->position();
    // The expected place is the finished view of target 3. A camera still on its way would be
    // outside the 0.02 tolerance.
    EXPECT_LT(Vector3::Distance(rig, {-0.568215f, 1.287473f, -10.95169f}), 0.02f);
    // Counts the pixels of texture k that differ from the copy. It reads the texture anew on each
    // call, so the same check serves after the stroke and after the undo.
    auto changed = [&](int k) {
        const Texture2D& tex = *painter->listTexture[static_cast<std::size_t>(k)];
        const std::vector<Color32>& old = before[static_cast<std::size_t>(k)];
        int n = 0;
        for (int i = 0; i < tex.width() * tex.height(); ++i) {
            n += tex.data()[i] != old[static_cast<std::size_t>(i)] ? 1 : 0;
        }
        return n;
    };
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        if (k == 2) {
            // A lower bound is used since the exact count depends on brush and view, whereas the
            // other four nails must not differ by a single pixel.
            EXPECT_GT(changed(k), 500);
        } else {
            EXPECT_EQ(changed(k), 0);
        }
    }
    painter->UndoAction();
    scene.Frames(2);
    // Undo has to restore every pixel exactly, not just roughly.
    EXPECT_EQ(changed(2), 0);
}

namespace {

// Paints a recognisable block into nail k's painting texture, as strokes would.
void PaintBlock(NokatBase& nail, Color32 colour) {
    // The block covers rows 150 to 349 and columns 100 to 399, 60000 pixels, so the texture must
    // be at least 400 wide and 350 high. All pixels are copied first because SetPixels32 takes the
    // whole image, and the rest must keep its values.
    Texture2D& tex = *nail.GetTexCrtanje();
    std::vector<Color32> pixels(tex.data(), tex.data() + tex.width() * tex.height());
    for (int y = 150; y < 350; ++y) {
        for (int x = 100; x < 400; ++x) {
            pixels[static_cast<std::size_t>(y * tex.width() + x)] = colour;
        }
    }
    tex.SetPixels32(pixels);
    tex.Apply();
}

} // namespace

// Saving in the real scene writes the design, its ten textures and thumbnail; reopening it
// shows the same pixels on the same nails, and the next save takes the next number.
TEST(DesignSceneTest, SaveAndReopenShowTheSamePixels) {
    LogCapture quiet;
    DesignScene scene(true);
    ASSERT_TRUE(scene.started());
    const Color32 red(200, 20, 40, 255);
    const Color32 blue(30, 60, 200, 255);
    // Looks the nail up on every call. Opening a design reloads the scene, so a pointer kept from
    // before would be stale.
    auto nail = [](int k) { return ParserPlacement::getSakaObject(k)->GetComponent<NokatBase>(); };
    PaintBlock(*nail(2), red);
    PaintBlock(*nail(3), blue);
    ASSERT_TRUE(DevKeys::SaveDesign());
    // The fixture's data folder is a fresh temporary one, so the save numbers 2 and 3 expected
    // below don't depend on other tests.
    const std::string data = Application::persistentDataPath();
    // A save is spread over frames, so the other files are checked only after the thumbnail exists
    // and a few more frames have run.
    ASSERT_TRUE(scene.WaitForFile(data + "/thumbScreenShoot2.png"));
    EXPECT_TRUE(File::Exists(data + "/Save/XML/SakaSave2.xml"));
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(File::Exists(data + "/" + NokatBase::PaintingFile(k, "2"))) << k;
        EXPECT_TRUE(File::Exists(data + "/" + NokatBase::GlitterFile(k, "2"))) << k;
    }
    // The list may be unset or empty, and back() needs neither to be the case.
    ASSERT_TRUE(Parser::listSaveItem && !Parser::listSaveItem->empty());
    EXPECT_EQ(Parser::listSaveItem->back()->userName.value_or(""), "save_2");

    ASSERT_TRUE(DevKeys::OpenNewestDesign());
    scene.Frames(30); // the scene reloads, the textures arrive over frames
    auto at = [&](int k) {
        const Texture2D& tex = *nail(k)->GetTexCrtanje();
        // Pixel (250, 250) lies inside the painted block, so one sample tells whether the colour
        // came back on the right nail.
        return tex.data()[250 * tex.width() + 250];
    };
    EXPECT_EQ(at(2), red);
    EXPECT_EQ(at(3), blue);
    // Nail 1 was never painted, so its paint must still be fully transparent; paint landing on the
    // wrong nail would show here.
    EXPECT_EQ(at(1).a, 0);

    ASSERT_TRUE(DevKeys::SaveDesign());
    EXPECT_TRUE(scene.WaitForFile(data + "/Save/XML/SakaSave3.xml"));
}

// The foot camera eases in and out of its moves (its prefab sets the curve), and the brushes'
// fall-off curves are the ones the design scene writes out.
TEST(DesignSceneTest, SceneSetsTheCameraEasingAndTheBrushFalloff) {
    LogCapture quiet;
    DesignScene scene(false);
    ASSERT_TRUE(scene.started());
    // A curve the scene reader rejects fails the whole file: there would be no camera.
    AnimationSaka* camera = GlobalVariables::GetAnimationSaka();
    ASSERT_NE(camera, nullptr);
    // Makes sure that the curve read below belongs to the foot's camera.
    EXPECT_EQ(&camera->gameObject(), FindAny("RoomFoot/HolderCamera/SceneCamera"));
    const AnimationCurve& easing = camera->animationCurve;
    // A smooth cubic with flat ends follows 3t² - 2t³, giving 0.5 at 0.5, 0.028 at 0.1 and 0.972
    // at 0.9. A straight line would pass the first check and fail the other two.
    EXPECT_NEAR(easing.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(easing.Evaluate(0.1f), 0.1f);
    EXPECT_GT(easing.Evaluate(0.9f), 0.9f);
    EXPECT_EQ(easing.keys(), (std::vector<Keyframe>{{0, 0, 0, 0}, {1, 1, 0, 0}}));

    const Farbanje& painter = *GameObject::Find("ScriptsHolder")->GetComponent<Farbanje>();
    // Full strength at 0 and none at 1, still 0.8 halfway. The spray curve below drops much
    // sooner, to 0.28 at 0.36. Comparing whole vectors also fixes the number and order of the
    // keys.
    EXPECT_EQ(painter.fallofKriva.keys(),
              (std::vector<Keyframe>{{0, 1, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 0, 0, 0}}));
    EXPECT_EQ(painter.fallofKrivaSprej.keys(),
              (std::vector<Keyframe>{{0, 1, 0, 0}, {0.36f, 0.28f, 0, 0}, {1, 0, 0, 0}}));
}
