/*
 * Turns brush buttons and polish choices into writes on the painter's public fields, and dresses
 * the two 3D bottles to match. Awake finds the bottles, and the polish methods then rely on those
 * stored references. A polish choice passes through SelectPolish, which puts meshes and materials
 * on both bottles and then calls ChangeColor to spread the colour to the bottle, buttons, painter
 * and item lists. Brush presets write radius, flags and alpha straight into the painter. The
 * shared nail mode decides which bottle is current, and a missing painter, bottle or part is
 * skipped, not treated as fatal.
 */
#include "game/painting/FarbanjeManager.h"

#include "game/core/GlobalVariables.h"
#include "game/core/LakItem.h"
#include "game/core/SC.h"
#include "game/painting/Farbanje.h"
#include "game/storage/InvariantNumber.h"
#include "game/storage/Parser.h"
#include "platform/anim/Animator.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/ResourceMaterials.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

#include <string>
#include <string_view>

namespace {

// The painter, or null with an error line (the brush buttons then do nothing).
Farbanje* Painter(const char* preset) {
    // Read again on every call, so this class holds no painter pointer of its own that could go
    // stale.
    Farbanje* painter = SC::farbanje.get();
    if (painter == nullptr) {
        Debug::LogError(std::string(preset) + ": no painter in this scene");
    }
    return painter;
}

// These paths are relative to a bottle's root, so the same three serve the bottles of both panels.
constexpr std::string_view kPolishPart = "Fenwick/FenwickLak";
constexpr std::string_view kGlassPart = "Fenwick/FenwickStaklo";
constexpr std::string_view kCapPart = "Fenwick/poklopac";

GameObject* FindBottle(const GameObject* canvas, std::string_view path) {
    // A missing canvas takes the same route as a missing path: bottle is null, one line is logged
    // and the caller stores null.
    Transform* bottle = canvas ? canvas->transform().Find(path) : nullptr;
    if (bottle == nullptr) {
        Debug::Log("FarbanjeManager: no bottle at Canvas/" + std::string(path));
        return nullptr;
    }
    return &bottle->gameObject();
}

// A part of a bottle, or null with a log line naming what is missing. A missing bottle was
// logged when the manager was created.
GameObject* BottlePart(GameObject* bottle, std::string_view part) {
    if (bottle == nullptr) {
        return nullptr;
    }
    Transform* found = bottle->transform().Find(part);
    if (found == nullptr) {
        Debug::Log("FarbanjeManager: the bottle has no " + std::string(part));
        return nullptr;
    }
    return &found->gameObject();
}

// Puts the mesh on the part (null draws nothing there), and the material when one is given.
void DressPart(GameObject* part, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    if (part == nullptr) {
        return;
    }
    // Mesh and material are handled separately, so a part without a mesh filter can still take the
    // material. A null mesh is assigned, while a null material is ignored.
    if (auto* filter = part->GetComponent<MeshFilter>()) {
        filter->sharedMesh = std::move(mesh);
    }
    auto* renderer = part->GetComponent<Renderer>();
    if (renderer != nullptr && material != nullptr) {
        renderer->SetSharedMaterial(std::move(material));
    }
}

// Does nothing when the button, its "Color" child or the child's image is missing. The assignment
// replaces the image's whole colour, alpha included.
void TintButton(GameObject* button, Color color) {
    Transform* child = button ? button->transform().Find("Color") : nullptr;
    Image* image = child ? child->gameObject().GetComponent<Image>() : nullptr;
    if (image != nullptr) {
        image->color = color;
    }
}

} // namespace

void FarbanjeManager::Awake() {
    const GameObject* canvas = GameObject::Find("Canvas");
    bocicaPattern = FindBottle(canvas, "OmbreMenu/Lak/HolderLak");
    bocicaColoring = FindBottle(canvas, "ColoringMenu/Lak/HolderLak");
}

void FarbanjeManager::Start() {
    // Runs before the catalogue check, so a scene without a catalogue still starts with a disc
    // brush: radius 40, growth step 4, alpha 255.
    GetLargeBrush();
    // The catalogue is read by the menu manager as the scene is created; a scene without one
    // (a test or tool scene) keeps the polish its painter was given.
    if (Parser::dicCategoryShop) {
        Parser::SetFirstItemsFromDictionary();
    } else {
        Debug::Log("FarbanjeManager: no catalogue loaded, the first polish is not selected");
    }
}

// ---------------------------------------------------------------- polish and bottles

void FarbanjeManager::ChangeColor(Color32 color, const std::string& type) {
    const Color tint = color;
    // Only the bottle of the current nail mode is tinted here, whereas the four-argument
    // ChangeMeshBocica dresses both.
    if (GameObject* polish = BottlePart(GetBocicaObject(), kPolishPart)) {
        if (auto* renderer = polish->GetComponent<Renderer>(); renderer && renderer->material()) {
            renderer->material()->SetColor("_BaseColor", tint);
        }
    }
    for (const ObjectRef<GameObject>* button :
         {&cetkicaLarge, &cetkicaMedium, &cetkicaSmall, &cetkicaSprej}) {
        TintButton(button->get(), tint);
    }
    // Without a painter only this block is skipped; the bottle, the buttons and the pattern and
    // stencil lists still take the colour.
    if (Farbanje* painter = Painter("ChangeColor")) {
        painter->bojaAlfe = color;
        painter->promenjeniParametri = true;
        painter->lakType = type;
    }
    Parser::SetListPaternColor(tint);
    Parser::SetListStencilColor(tint);
}

void FarbanjeManager::ChangeMeshBocica(const LakItem& dataItem, std::shared_ptr<Material> matLak,
                                       std::shared_ptr<Material> matStaklo,
                                       std::shared_ptr<Material> matPoklopac) {
    // The materials are passed as copies because both bottles share them. Moving them into the
    // first call would leave null for the second, and null means "keep the old material".
    ChangeMeshBocica(dataItem, matLak, matStaklo, matPoklopac, bocicaPattern.get());
    ChangeMeshBocica(dataItem, matLak, matStaklo, matPoklopac, bocicaColoring.get());
}

void FarbanjeManager::ChangeMeshBocica(const LakItem& dataItem, std::shared_ptr<Material> matLak,
                                       std::shared_ptr<Material> matStaklo,
                                       std::shared_ptr<Material> matPoklopac,
                                       GameObject* bocicaObject) {
    if (bocicaObject == nullptr) {
        return; // the scene has no such bottle (logged when the manager was created)
    }
    // One key picks both the polish and the glass mesh, so the two parts come from the same bottle
    // shape. A missing name becomes an empty key.
    const std::string key = dataItem.meshBocica.value_or("");
    // A cap number that is not 1 ... 11 (or no number at all) gives no cap mesh.
    const std::string capText = dataItem.meshPoklopac.value_or("");
    const std::optional<std::int32_t> cap = InvariantNumber::ParseInt(capText);
    if (!cap) {
        Debug::Log("ChangeMeshBocica: meshPoklopac \"" + capText + "\" is not a number");
    }
    DressPart(BottlePart(bocicaObject, kPolishPart), Parser::GetMeshLak(key), std::move(matLak));
    DressPart(BottlePart(bocicaObject, kGlassPart), Parser::GetMeshStaklo(key),
              std::move(matStaklo));
    // Text that does not parse becomes 0, which lies outside 1 ... 11, so the cap's mesh is
    // cleared. "3" asks for cap 3, "abc" is logged and asks for 0, and "12" parses, so it gives no
    // cap without a log line here.
    DressPart(BottlePart(bocicaObject, kCapPart), Parser::getMeshPoklopca(cap.value_or(0)),
              std::move(matPoklopac));
}

// The mode is read on each call, so ShowBocica, HideBocica and ChangeColor follow a mode switch
// without being told about it.
GameObject* FarbanjeManager::GetBocicaObject() const {
    return GlobalVariables::nailMode == GlobalEnum::NailMode::Ombre ? bocicaPattern.get()
                                                                    : bocicaColoring.get();
}

void FarbanjeManager::SetBocicaOpen(bool open) {
    GameObject* bottle = GetBocicaObject();
    if (auto* animator = bottle ? bottle->GetComponent<Animator>() : nullptr) {
        animator->SetBool("IsOpen", open);
    }
}

void FarbanjeManager::ShowBocica() {
    SetBocicaOpen(true);
}

void FarbanjeManager::HideBocica() {
    SetBocicaOpen(false);
}

void FarbanjeManager::SetNailForPaint(const std::string& name) {
    GameObject* nail = GameObject::Find(name);
    Renderer* renderer = nail ? nail->GetComponent<Renderer>() : nullptr;
    // A missing object and an object without a renderer end here alike, and the painter keeps the
    // nail renderer it had.
    if (renderer == nullptr) {
        Debug::LogError("SetNailForPaint: no renderer on \"" + name + "\"");
        return;
    }
    if (Farbanje* painter = Painter("SetNailForPaint")) {
        painter->rendererTrenutnogNokta = renderer;
    }
}

GameObject* FarbanjeManager::GetIndicatorPatternObject() {
    const GlobalEnum::NailMode mode = GlobalVariables::nailMode;
    const bool coloring =
        mode == GlobalEnum::NailMode::Brush || mode == GlobalEnum::NailMode::Stencil;
    return GameObject::Find(coloring ? "Canvas/ColoringMenu/PatternIndicator"
                                     : "Canvas/PatternMenu/PatternIndicator");
}

// Common body of the three disc presets. The spray and disc flags are both written, here and in
// GetSprejCetkicu, so exactly one is set after either runs. The growth step rises with the radius:
// 1 for 7, 2 for 21 and 4 for 40.
void FarbanjeManager::SelectDisc(std::int32_t radius, std::int32_t growStep, GameObject* button) {
    if (Farbanje* painter = Painter("brush preset")) {
        painter->poludimenzija = radius;
        painter->poludimenzijaMax = radius;
        painter->suzenjeNaPocetku = growStep;
        painter->sprejCetkica = false;
        painter->parametarskaCetkica = true;
        painter->intenzitetAlfe = 255;
        // This class builds no mask: it writes the mask's inputs and raises this flag to tell the
        // painter they changed.
        painter->promenjeniParametri = true;
    }
    // Stands outside the painter check, so the button is recorded even in a scene without a
    // painter.
    SetBrushAnimation(button);
}

void FarbanjeManager::GetSmallBrush() {
    SelectDisc(kSmallRadius, 1, cetkicaSmall.get());
}

void FarbanjeManager::GetMediumBrush() {
    SelectDisc(kMediumRadius, 2, cetkicaMedium.get());
}

void FarbanjeManager::GetLargeBrush() {
    SelectDisc(kLargeRadius, 4, cetkicaLarge.get());
}

void FarbanjeManager::GetSprejCetkicu() {
    if (Farbanje* painter = Painter("GetSprejCetkicu")) {
        // Sets only the current radius. The maximum radius and the growth step keep the values of
        // the last disc preset, so after the large brush they stay 40 and 4 while the radius is
        // 100.
        painter->poludimenzija = kSprayRadius;
        painter->parametarskaCetkica = false;
        painter->sprejCetkica = true;
        painter->intenzitetAlfe = 255;
        painter->promenjeniParametri = true;
    }
    SetBrushAnimation(cetkicaSprej.get());
}

// The scale is a divisor: 1 is full size, 2 half and 4 a quarter. The null sprite asks the painter
// for its tinted textured brush instead of a copied picture. No button is recorded, so
// highlightedButton still returns the earlier one.
void FarbanjeManager::SelectPointBrush(std::int32_t scale, const char* logLine) {
    if (Farbanje* painter = Painter(logLine)) {
        painter->SetTeksturaCetkicu(scale, nullptr);
    }
    Debug::Log(logLine);
}

void FarbanjeManager::GetPointBrushFull() {
    SelectPointBrush(1, "GetPointBrushFull()");
}

void FarbanjeManager::GetPointBrushHalf() {
    SelectPointBrush(2, "GetPointBrushHalf()");
}

void FarbanjeManager::GetPointBrushQuater() {
    SelectPointBrush(4, "GetPointBrushQuater()");
}

void FarbanjeManager::SetBrushAnimation(GameObject* brushClicked) {
    // sets the animator bool "Clicked" to false on cetkicaLarge, cetkicaMedium, cetkicaSmall and
    // cetkicaSprej, in that order, and then to true on brushClicked, once the animator exists
    highlighted_ = brushClicked;
}

// Only the four buttons are listed. The bottles are found by path in Awake, and the highlighted
// button is set at run time.
void FarbanjeManager::Fields(FieldVisitor& visitor) {
    visitor.Field("cetkicaLarge", cetkicaLarge);
    visitor.Field("cetkicaMedium", cetkicaMedium);
    visitor.Field("cetkicaSmall", cetkicaSmall);
    visitor.Field("cetkicaSprej", cetkicaSprej);
}

// Each string is the name a method is registered under, separate from the C++ name, so renaming a
// method here does not change its registered name.
void FarbanjeManager::RegisterMethods(MethodRegistry<FarbanjeManager>& r) {
    r.Method("GetSmallBrush", &FarbanjeManager::GetSmallBrush);
    r.Method("GetMediumBrush", &FarbanjeManager::GetMediumBrush);
    r.Method("GetLargeBrush", &FarbanjeManager::GetLargeBrush);
    r.Method("GetSprejCetkicu", &FarbanjeManager::GetSprejCetkicu);
    r.Method("GetPointBrushFull", &FarbanjeManager::GetPointBrushFull);
    r.Method("GetPointBrushHalf", &FarbanjeManager::GetPointBrushHalf);
    r.Method("GetPointBrushQuater", &FarbanjeManager::GetPointBrushQuater);
    r.Method("ShowBocica", &FarbanjeManager::ShowBocica);
    r.Method("HideBocica", &FarbanjeManager::HideBocica);
    r.Method("SetNailForPaint", &FarbanjeManager::SetNailForPaint);
}

void FarbanjeManager::SelectPolish(const LakItem& lak) {
    const std::string type = lak.type.value_or("");
    // The finish completes the material path: "glitter" loads "Material/Lak_glitter". For the cap,
    // only "regular" gets the regular material; every other finish takes the glitter one.
    const std::shared_ptr<Material> matLak = Resources::Load<Material>("Material/Lak_" + type);
    const std::shared_ptr<Material> matPoklopac =
        Resources::Load<Material>(type == "regular" ? "Material/juniperpoklopac_regular_11"
                                                    : "Material/juniperpoklopac_glitter");
    // Must come before ChangeColor, which tints the material found on the polish part at that
    // moment. In the reverse order the colour would go to the old material, which this call then
    // replaces.
    ChangeMeshBocica(lak, matLak, nullptr, matPoklopac);
    ChangeColor(lak.mainColor, type);
}
