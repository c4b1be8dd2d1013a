#pragma once

#include "game/painting/PixelArray.h"
#include "platform/math/Color32.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <array>
#include <cstdint>
#include <memory>

class Farbanje;
class GameObject;
class Material;
class Renderer;
class Slider;
class Texture2D;
template <class T>
class MethodRegistry;

// Places and previews the stencil. The preview is one fixed image (the stencil stamped at the
// mask's own centre, repeated around the width) on the chosen nail's "MeshPattern" surface;
// the position sliders only move that surface's texture offset. A tap stamps the stencil where
// the preview shows it (Farbanje::FarbamoCeoStencilSticker reads the offset back).
//
// Lives on the painter's object. The colouring panel's controls are looked up by path when the
// component is created; a scene without them logs once and the sliders, buttons and indicator
// simply do nothing.
class PatternStencilCreator : public Behaviour {
public:
    // The preview's blank template, the painting texture's size.
    std::shared_ptr<Texture2D> emptyTex;
    // Receives a copy of every stencil mask, for inspection.
    std::shared_ptr<Texture2D> testCetkica;
    std::int32_t sizeBrush = 64;
    Color32 bojaCetkice{0, 0, 0, 0};

    ObjectRef<Farbanje> farbanje;
    PixelArray arrayCetkice;
    PixelArray arrayFarbe;
    ObjectRef<Slider> sliderV;
    ObjectRef<Slider> sliderH;
    ObjectRef<GameObject> btnScale;
    ObjectRef<GameObject> btnVertical;
    ObjectRef<GameObject> patternIndicator;
    std::shared_ptr<Texture2D> tex;
    // The preview surface of nails 1 ... 5 (null where a nail has none).
    std::array<ObjectRef<Renderer>, 5> listMeshPatterns{};
    // The preview material of the previewed nail, or null.
    std::shared_ptr<Material> tempNailMaterial;
    // The stencil's position as a texture offset (x horizontal, y vertical, 0 ... 1).
    Vector2 offSet{0.0f, 0.8f};

    // The vertical slider steps by this after every stamp.
    static constexpr float kVerticalStep = 0.15f;
    static constexpr float kStepTurn = 0.8f;
    // Where the stencil is stamped inside the preview, before reduction.
    static constexpr std::int32_t kStampPoint = 64;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<PatternStencilCreator>& r);

    // Previews the stencil on nail index (1 ... 5), in the Stencil mode only; any other index
    // leaves every preview hidden.
    void SetTempNokat(std::int32_t index);
    void ResetMeshePatterns();
    // Builds the stencil mask.
    void SetBrush();
    // Rebuilds the preview texture (shown only while a nail is previewed).
    void SetTexturePattern();
    void SetVerticalPosition(float value);
    void SetHorizontalPosition(float value);
    void SetVerticalPosition(const Slider* slide);
    void SetHorizontalPosition(const Slider* slide);
    // Steps the vertical slider on: up by kVerticalStep below kStepTurn, else down.
    void ShiftVerticalPosition();
    Vector2 GetOffset() const { return offSet; }
    float GetHorizontalOffset() const { return offSet.y; }

    // The preview's stamp point at the current reduction.
    static std::int32_t StampPoint();

protected:
    void Awake() override;
    void Start() override;

private:
    void FindControls();
    void FindPreviewSurfaces();
    void ListenToSliders();
    void WriteOffset();
    void PreviewOn(std::int32_t index);
};
