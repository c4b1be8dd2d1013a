#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <cstdint>

class GameObject;
template <class T>
class MethodRegistry;

// The brush presets behind the brush buttons. It keeps no brush state of its own: each preset
// writes the painter's brush fields (through SC::farbanje) and highlights its button. The large
// disc brush is selected when the manager first runs.
class FarbanjeManager : public Behaviour {
public:
    // The brush buttons, each with the animator bool "Clicked" that shows it pressed.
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

    // Releases the four brush buttons, then shows brushClicked pressed.
    void SetBrushAnimation(GameObject* brushClicked);
    // The button SetBrushAnimation last showed pressed.
    GameObject* highlightedButton() const { return highlighted_.get(); }

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<FarbanjeManager>& r);

protected:
    void Start() override;

private:
    void SelectDisc(std::int32_t radius, std::int32_t growStep, GameObject* button);
    void SelectPointBrush(std::int32_t scale, const char* logLine);

    ObjectRef<GameObject> highlighted_;
};
