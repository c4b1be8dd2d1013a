/*
 * Previews the chosen stencil on a nail before it is stamped into the painting. The painter fills
 * the mask arrayCetkice, SetTexturePattern stamps it on a blank picture and uploads that to tex,
 * and the current nail's MeshPattern material displays tex. The sliders shift that material's
 * texture offset. SetBrush has to run before SetTexturePattern, and both need the painter that
 * Awake finds on the same object.
 */
#include "game/painting/PatternStencilCreator.h"

#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/painting/Farbanje.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

using NailMode = GlobalEnum::NailMode;

constexpr const char* kPanel = "Canvas/ColoringMenu/";
constexpr const char* kMainTex = "_MainTex";
// The vertical slider's start: the hand's nails are previewed higher up than the toes'.
constexpr float kHandStartV = 0.2f;
constexpr float kFootStartV = 0.3f;
constexpr std::int32_t kPaintingSize = 512;

// Looks up a control below kPanel. A failed path is added to missing, separated by commas, so
// FindControls can report every absent control in one log line.
GameObject* FindControl(const std::string& path, std::string& missing) {
    GameObject* object = GameObject::Find(kPanel + path);
    if (object == nullptr) {
        missing += (missing.empty() ? "" : ", ") + path;
    }
    return object;
}

} // namespace

void PatternStencilCreator::Fields(FieldVisitor& visitor) {
    visitor.Field("emptyTex", emptyTex);
    visitor.Field("testCetkica", testCetkica);
    visitor.Field("sizeBrush", sizeBrush);
    visitor.Field("bojaCetkice", bojaCetkice);
}

void PatternStencilCreator::RegisterMethods(MethodRegistry<PatternStencilCreator>& r) {
    r.Method("SetTempNokat", &PatternStencilCreator::SetTempNokat);
    r.Method("ResetMeshePatterns", &PatternStencilCreator::ResetMeshePatterns);
    r.Method("SetBrush", &PatternStencilCreator::SetBrush);
    r.Method("SetTexturePattern", &PatternStencilCreator::SetTexturePattern);
    r.Method("ShiftVerticalPosition", &PatternStencilCreator::ShiftVerticalPosition);
    // SetVerticalPosition and SetHorizontalPosition are also overloaded for a Slider pointer, so
    // the explicit template arguments pick the float versions.
    r.Method<PatternStencilCreator, void, float>("SetVerticalPosition",
                                                 &PatternStencilCreator::SetVerticalPosition);
    r.Method<PatternStencilCreator, void, float>("SetHorizontalPosition",
                                                 &PatternStencilCreator::SetHorizontalPosition);
}

void PatternStencilCreator::Awake() {
    if (GameObject* surface = GameObject::Find("MeshPattern")) {
        if (Renderer* renderer = surface->GetComponent<Renderer>()) {
            tempNailMaterial = renderer->sharedMaterial();
        }
    }
    farbanje = GetComponent<Farbanje>();
    if (farbanje) {
        // The link runs both ways: the painter calls SetBrush and SetTexturePattern through this
        // pointer when the stencil changes, and reads the mask and offset from here when it
        // stamps.
        farbanje->stencil = this;
    } else {
        Debug::LogError("PatternStencilCreator: no painter on " + gameObject().name);
    }
    // SetTexturePattern uploads an array of emptyTex's size into tex, so the two must have equal
    // dimensions. The fixed size only serves when there is no blank picture.
    const int w = emptyTex ? emptyTex->width() : kPaintingSize;
    const int h = emptyTex ? emptyTex->height() : kPaintingSize;
    tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
    FindControls();
    ListenToSliders();
}

void PatternStencilCreator::FindControls() {
    std::string missing;
    GameObject* v = FindControl("ScaleSlidersHolder/SliderV", missing);
    GameObject* h = FindControl("ScaleSlidersHolder/SliderH", missing);
    sliderV = v != nullptr ? v->GetComponent<Slider>() : nullptr;
    sliderH = h != nullptr ? h->GetComponent<Slider>() : nullptr;
    btnScale = FindControl("ScaleSlidersHolder/ScaleChoose", missing);
    btnVertical = FindControl("ScaleSlidersHolder/FlipVertical", missing);
    patternIndicator = FindControl(
        "PatternCategory/HolderStand/Image/DekoElementHolder/PatternIndicator", missing);
    if (!missing.empty()) {
        Debug::Log("PatternStencilCreator: the colouring panel lacks " + missing);
    }
}

// The sliders move the preview from code, so the scene need not wire their change events.
void PatternStencilCreator::ListenToSliders() {
    // Each listener tests this reference before using it, so a slider event that arrives once it
    // is empty is ignored.
    const ObjectRef<PatternStencilCreator> self(this);
    if (sliderV) {
        sliderV->onValueChanged.AddListener([self](float value) {
            if (self) {
                self->SetVerticalPosition(value);
            }
        });
    }
    if (sliderH) {
        sliderH->onValueChanged.AddListener([self](float value) {
            if (self) {
                self->SetHorizontalPosition(value);
            }
        });
    }
}

void PatternStencilCreator::Start() {
    arrayCetkice = PixelArray();
    // The delays keep the order: the mask is built at 0.3 s and stamped into the preview at 0.4 s.
    // The other way round, the stamp would find the empty array set above and leave the preview
    // blank.
    Invoke("SetBrush", 0.3f);
    Invoke("SetTexturePattern", 0.4f);
    // The surfaces must be found first, because ResetMeshePatterns hides only the renderers
    // already in the list. It also clears the material, so setting the slider below just stores a
    // start value, which SetTempNokat applies once a nail is chosen.
    FindPreviewSurfaces();
    ResetMeshePatterns();
    if (sliderV) {
        sliderV->SetValue(GlobalVariables::isModelNail ? kHandStartV : kFootStartV);
    }
}

void PatternStencilCreator::FindPreviewSurfaces() {
    for (std::int32_t i = 1; i <= static_cast<std::int32_t>(listMeshPatterns.size()); ++i) {
        GameObject* nail = ParserPlacement::getSakaObject(i);
        const Transform* surface =
            nail != nullptr ? nail->transform().Find("MeshPattern") : nullptr;
        // Nails count from 1 and slots from 0. A nail without a surface leaves an empty slot,
        // which the users of the list check for.
        listMeshPatterns[static_cast<std::size_t>(i - 1)] =
            surface != nullptr ? surface->gameObject().GetComponent<Renderer>() : nullptr;
    }
}

void PatternStencilCreator::ResetMeshePatterns() {
    for (const ObjectRef<Renderer>& renderer : listMeshPatterns) {
        if (renderer) {
            renderer->SetEnabled(false);
        }
    }
    // With no material the position setters return early, so the sliders have no effect until
    // PreviewOn picks a nail.
    tempNailMaterial = nullptr;
}

// Moves the preview to nail index, counted from 1. An index outside the list, such as 0, hides all
// previews; the texture is still redrawn, but there is no material to receive it or the offsets.
void PatternStencilCreator::SetTempNokat(std::int32_t index) {
    if (GlobalVariables::nailMode != NailMode::Stencil) {
        return;
    }
    ResetMeshePatterns();
    if (index >= 1 && index <= static_cast<std::int32_t>(listMeshPatterns.size())) {
        PreviewOn(index);
    }
    SetTexturePattern();
    // Choosing a nail does not change the sliders, so no change event would position the new
    // material; their current values are applied directly.
    if (sliderV) {
        SetVerticalPosition(sliderV.get());
    }
    if (sliderH) {
        SetHorizontalPosition(sliderH.get());
    }
}

// Expects an index already checked against the list. If the slot is empty, tempNailMaterial stays
// null from the preceding reset and the later steps skip the material.
void PatternStencilCreator::PreviewOn(std::int32_t index) {
    const ObjectRef<Renderer>& renderer = listMeshPatterns[static_cast<std::size_t>(index - 1)];
    if (!renderer) {
        Debug::LogError("SetTempNokat: nail " + std::to_string(index) + " has no MeshPattern");
        return;
    }
    renderer->SetEnabled(true);
    tempNailMaterial = renderer->material();
}

// Has the painter rebuild the mask in arrayCetkice, then copies it to testCetkica. An empty mask
// leaves that texture as it was.
void PatternStencilCreator::SetBrush() {
    if (!farbanje) {
        return;
    }
    farbanje->SetCetkicu(arrayCetkice, sizeBrush, bojaCetkice, false, true);
    const PixelBuffer& mask = arrayCetkice.GetArray();
    const std::size_t count = mask ? mask->size() : 0;
    Debug::Log("array : " + std::to_string(count) + " ; " + std::to_string(sizeBrush));
    if (!mask || count == 0) {
        return;
    }
    // The floor of 1 keeps the division below valid. The height follows from the pixel count:
    // 32768 pixels with n = 128 give 128 x 256. The texture is replaced only when its dimensions
    // no longer fit the mask.
    const std::int32_t n = std::max(arrayCetkice.n(), 1);
    if (!testCetkica || testCetkica->width() != n ||
        static_cast<std::size_t>(testCetkica->width()) * testCetkica->height() != count) {
        testCetkica = std::make_shared<Texture2D>(n, static_cast<int>(count) / n,
                                                  TextureFormat::RGBA32, false);
    }
    testCetkica->SetPixels32(*mask);
    testCetkica->Apply(false);
}

// The painter's real stamp starts from this same point and adds the slider offset, so preview and
// stamp agree. The point shrinks as the scale grows: at 2x it is half of kStampPoint. A scale
// below 1 counts as 1, which also rules out division by zero.
std::int32_t PatternStencilCreator::StampPoint() {
    return kStampPoint / std::max(Farbanje::scaleTexPatterrn, 1);
}

void PatternStencilCreator::SetTexturePattern() {
    if (!farbanje || !emptyTex || !tex) {
        Debug::LogError("SetTexturePattern: no painter or no blank preview");
        return;
    }
    // Starting again from the blank pixels keeps earlier stencils from piling up in the preview.
    arrayFarbe.SetArray(emptyTex->width(), emptyTex->GetPixels32());
    if (arrayCetkice.GetArray() && !arrayCetkice.GetArray()->empty()) {
        const std::int32_t p = StampPoint();
        const std::array<MyPoint, 1> at = {MyPoint{p, p}};
        // The null pointer stands where the real stamp passes the glitter mask, so previewing
        // leaves the painting's glitter alone.
        farbanje->NamestiListuBojaZaTexturu(at, 1, false, true, arrayFarbe, sizeBrush, bojaCetkice,
                                            arrayCetkice, false, nullptr,
                                            std::max(Farbanje::scaleTexPatterrn, 1));
    }
    tex->SetPixels32(*arrayFarbe.GetArray());
    tex->Apply(false);
    if (tempNailMaterial) {
        tempNailMaterial->SetTexture(kMainTex, tex);
    }
}

void PatternStencilCreator::SetVerticalPosition(float value) {
    if (!tempNailMaterial) {
        return;
    }
    // Reading the offset back first keeps the material's own x, since WriteOffset writes both
    // coordinates.
    offSet = tempNailMaterial->GetTextureOffset(kMainTex);
    // The direction is reversed when isModelNail is set: the start value 0.2 becomes y = 0.8,
    // while the other start value, 0.3, stays 0.3.
    offSet.y = GlobalVariables::isModelNail ? 1.0f - value : value;
    WriteOffset();
}

void PatternStencilCreator::SetHorizontalPosition(float value) {
    if (!tempNailMaterial) {
        return;
    }
    offSet.x = value;
    WriteOffset();
}

void PatternStencilCreator::SetVerticalPosition(const Slider* slide) {
    if (slide != nullptr) {
        SetVerticalPosition(slide->value());
    }
}

void PatternStencilCreator::SetHorizontalPosition(const Slider* slide) {
    if (slide != nullptr) {
        SetHorizontalPosition(slide->value());
    }
}

// Uses tempNailMaterial unchecked, so callers must test it first, as both position setters do. The
// painter is told after the material holds the new offset.
void PatternStencilCreator::WriteOffset() {
    tempNailMaterial->SetTextureOffset(kMainTex, offSet);
    if (farbanje) {
        farbanje->PositionStencilChange();
    }
}

void PatternStencilCreator::ShiftVerticalPosition() {
    if (!sliderV) {
        return;
    }
    // Below kStepTurn the step is added, otherwise subtracted, so a value exactly at kStepTurn
    // goes down.
    const float v = sliderV->value();
    // The slider's own range clamps the step; its change event moves the preview.
    sliderV->SetValue(v < kStepTurn ? v + kVerticalStep : v - kVerticalStep);
}
