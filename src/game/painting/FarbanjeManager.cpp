#include "game/painting/FarbanjeManager.h"

#include "game/core/SC.h"
#include "game/painting/Farbanje.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MethodTable.h"

#include <string>

namespace {

// The painter, or null with an error line (the brush buttons then do nothing).
Farbanje* Painter(const char* preset) {
    Farbanje* painter = SC::farbanje.get();
    if (painter == nullptr) {
        Debug::LogError(std::string(preset) + ": no painter in this scene");
    }
    return painter;
}

} // namespace

void FarbanjeManager::Start() {
    GetLargeBrush();
}

void FarbanjeManager::SelectDisc(std::int32_t radius, std::int32_t growStep, GameObject* button) {
    if (Farbanje* painter = Painter("brush preset")) {
        painter->poludimenzija = radius;
        painter->poludimenzijaMax = radius;
        painter->suzenjeNaPocetku = growStep;
        painter->sprejCetkica = false;
        painter->parametarskaCetkica = true;
        painter->intenzitetAlfe = 255;
        painter->promenjeniParametri = true;
    }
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
        painter->poludimenzija = kSprayRadius;
        painter->parametarskaCetkica = false;
        painter->sprejCetkica = true;
        painter->intenzitetAlfe = 255;
        painter->promenjeniParametri = true;
    }
    SetBrushAnimation(cetkicaSprej.get());
}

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

void FarbanjeManager::Fields(FieldVisitor& visitor) {
    visitor.Field("cetkicaLarge", cetkicaLarge);
    visitor.Field("cetkicaMedium", cetkicaMedium);
    visitor.Field("cetkicaSmall", cetkicaSmall);
    visitor.Field("cetkicaSprej", cetkicaSprej);
}

void FarbanjeManager::RegisterMethods(MethodRegistry<FarbanjeManager>& r) {
    r.Method("GetSmallBrush", &FarbanjeManager::GetSmallBrush);
    r.Method("GetMediumBrush", &FarbanjeManager::GetMediumBrush);
    r.Method("GetLargeBrush", &FarbanjeManager::GetLargeBrush);
    r.Method("GetSprejCetkicu", &FarbanjeManager::GetSprejCetkicu);
    r.Method("GetPointBrushFull", &FarbanjeManager::GetPointBrushFull);
    r.Method("GetPointBrushHalf", &FarbanjeManager::GetPointBrushHalf);
    r.Method("GetPointBrushQuater", &FarbanjeManager::GetPointBrushQuater);
}
