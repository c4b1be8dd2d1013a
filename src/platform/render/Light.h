#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"

// The game lights its scenes with one directional light only.
enum class LightType { Directional = 1 };

// A directional light: it shines along its transform's forward axis from infinitely far away.
// When several are active, the brightest lights the scene.
class Light : public Behaviour {
public:
    Light() = default;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;

    void Fields(FieldVisitor& visitor) override;
};
