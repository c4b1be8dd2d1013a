#pragma once

#include "platform/math/Color32.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <cstdint>
#include <memory>
#include <string>

class GameObject;
class Material;
struct LakItem;
template <class T>
class MethodRegistry;

// The brush presets behind the brush buttons, and the polish: its colour and finish for the
// painter, its tint on the brush buttons and its 3D bottle in the colouring and ombre panels.
// It keeps no brush state of its own: each preset writes the painter's brush fields (through
// SC::farbanje) and highlights its button. When the manager first runs it selects the large
// disc brush and puts the catalogue's first polish on the bottle.
class FarbanjeManager : public Behaviour {
public:
    // The brush buttons, each with the animator bool "Clicked" that shows it pressed and a
    // child "Color", the image the polish tints.
    ObjectRef<GameObject> cetkicaLarge;
    ObjectRef<GameObject> cetkicaMedium;
    ObjectRef<GameObject> cetkicaSmall;
    ObjectRef<GameObject> cetkicaSprej;

    static constexpr std::int32_t kSmallRadius = 7;
    static constexpr std::int32_t kMediumRadius = 21;
    static constexpr std::int32_t kLargeRadius = 40;
    static constexpr std::int32_t kSprayRadius = 100;

    void GetSmallBrush();
    void GetMediumBrush();
    void GetLargeBrush();
    void GetSprejCetkicu();
    // The tinted textured brush, full size, halved or quartered.
    void GetPointBrushFull();
    void GetPointBrushHalf();
    void GetPointBrushQuater();

    // The bottles of the ombre and the colouring panel, found under "Canvas" when the manager
    // is created ("OmbreMenu/Lak/HolderLak", "ColoringMenu/Lak/HolderLak"); null when the scene
    // lacks them. Each has "Fenwick/FenwickLak" (the polish), "Fenwick/FenwickStaklo" (the
    // glass), "Fenwick/poklopac" (the cap) and an animator with the bool "IsOpen".
    ObjectRef<GameObject> bocicaPattern;
    ObjectRef<GameObject> bocicaColoring;

    // Makes the polish current: its colour on the bottle, the brush buttons, the painter's brush
    // and every pattern and stencil item; type is the finish ("glitter" paints glitter, any
    // other finish wipes it).
    void ChangeColor(Color32 color, const std::string& type);
    // Gives both bottles the polish's brand meshes and the materials; a null material leaves
    // that part's material as it was.
    void ChangeMeshBocica(const LakItem& dataItem, std::shared_ptr<Material> matLak,
                          std::shared_ptr<Material> matStaklo,
                          std::shared_ptr<Material> matPoklopac);
    void ChangeMeshBocica(const LakItem& dataItem, std::shared_ptr<Material> matLak,
                          std::shared_ptr<Material> matStaklo,
                          std::shared_ptr<Material> matPoklopac, GameObject* bocicaObject);
    // What a polish button does: both bottles take the polish's brand, its finish's polish
    // material and the regular or glitter cap (the glass keeps its own), then the polish
    // becomes current (ChangeColor).
    void SelectPolish(const LakItem& lak);
    // The ombre panel's bottle in the Ombre mode, the colouring panel's in every other.
    GameObject* GetBocicaObject() const;
    // Slides the current bottle in / out; a bottle without an animator stays as it is.
    void ShowBocica();
    void HideBocica();
    // Paints the pattern of an item-list card's "Pattern" view (its "Mask/Image" picture and
    // tint, the card's pattern cell) over the whole current nail; by name for a scene object
    // laid out the same way (FarbanjeManagerPattern.cpp).
    void SetPatern(GameObject* currentPatern);
    void SetPatern(const std::string& paternName);
    // The painter's current nail renderer becomes the renderer of the object named name.
    void SetNailForPaint(const std::string& name);
    // "Canvas/ColoringMenu/PatternIndicator" in the Brush and Stencil modes,
    // "Canvas/PatternMenu/PatternIndicator" otherwise; null when it is not in the scene.
    static GameObject* GetIndicatorPatternObject();

    // Releases the four brush buttons, then shows brushClicked pressed.
    void SetBrushAnimation(GameObject* brushClicked);
    // The button SetBrushAnimation last showed pressed.
    GameObject* highlightedButton() const { return highlighted_.get(); }

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<FarbanjeManager>& r);

protected:
    void Awake() override;
    void Start() override;

private:
    void SetBocicaOpen(bool open);
    void SelectDisc(std::int32_t radius, std::int32_t growStep, GameObject* button);
    void SelectPointBrush(std::int32_t scale, const char* logLine);

    ObjectRef<GameObject> highlighted_;
};
