/*
 * Links the two sliders with the sticker manipulation in both directions. A slider change goes
 * through OnValueChangeScale or OnValueChangeRotate to a class-wide event, whose listener calls
 * SC::stikerovanje. A change of the sticker comes back through Stikerovanje_OnStickerChanged,
 * which sets the sliders. Start makes the subscriptions and keeps their ids, which OnDestroy needs
 * to remove them.
 */
#include "game/decorations/StickerScaleRotate.h"

#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/decorations/Stikerovanje.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Slider.h"

#include <cmath>

namespace {

// Scale ranges of the sliders: the foot's instances are a tenth of the hand's size.
constexpr float kHandMin = 0.12f, kHandMax = 0.38f;
constexpr float kFootMin = 0.016f, kFootMax = 0.05f;

} // namespace

void StickerScaleRotate::SetStartSliderValue(float min, float max) {
    if (sliderScale) {
        sliderScale->SetMinValue(min);
        sliderScale->SetMaxValue(max);
    }
    if (sliderRoatate) {
        sliderRoatate->SetMinValue(0.0f);
        sliderRoatate->SetMaxValue(360.0f);
    }
}

// The range follows the model alone, so the sticker and rhinestone modes share it: 0.12 to 0.38 on
// the hand, 0.016 to 0.05 on the foot.
void StickerScaleRotate::SetModelRange() {
    if (GlobalVariables::isModelNail) {
        SetStartSliderValue(kHandMin, kHandMax);
    } else {
        SetStartSliderValue(kFootMin, kFootMax);
    }
}

void StickerScaleRotate::SetStikerSlide() {
    SetModelRange();
}

void StickerScaleRotate::SetCirkonSlide() {
    SetModelRange();
}

void StickerScaleRotate::OnValueChangeScale(float value) {
    onSliderScaleChange.Invoke(value);
}

void StickerScaleRotate::OnValueChangeRotate(float value) {
    onSliderRotateChange.Invoke(value);
}

void StickerScaleRotate::Stikerovanje_OnStickerChanged(Transform& stickerVector) {
    if (sliderScale) {
        sliderScale->SetValue(stickerVector.localScale().x);
    }
    if (sliderRoatate) {
        // Folds a roll of a full turn or more back into the slider's range: 370 gives 10 and 360
        // gives 0.
        sliderRoatate->SetValue(std::fmod(stickerVector.localEulerAngles().z, 360.0f));
    }
}

// Every subscription made here goes with this component, so a scene loaded again never calls
// into the old one; the forwarding asks the registry at each call for the same reason.
void StickerScaleRotate::Start() {
    // The limits are set before this component listens, so a value changed by the new limits is
    // not passed on by it as the player's.
    SetModelRange();
    if (sliderScale) {
        scaleSliderId_ = sliderScale->onValueChanged.AddListener(
            [this](float value) { OnValueChangeScale(value); });
    }
    if (sliderRoatate) {
        rotateSliderId_ = sliderRoatate->onValueChanged.AddListener(
            [this](float value) { OnValueChangeRotate(value); });
    }
    scaleId_ = onSliderScaleChange.AddListener([](float value) {
        if (SC::stikerovanje) {
            SC::stikerovanje->ZoomStikerWithSlider(value);
        }
    });
    rotateId_ = onSliderRotateChange.AddListener([](float value) {
        if (SC::stikerovanje) {
            SC::stikerovanje->RotateStikerWithSlider(value);
        }
    });
    stickerChangedId_ = Stikerovanje::AddStickerChanged(
        [this](Transform& instance) { Stikerovanje_OnStickerChanged(instance); });
}

// The last three events are class-wide and outlive this component. The sticker listener captures
// this, so leaving it subscribed would call into a destroyed object.
void StickerScaleRotate::OnDestroy() {
    if (sliderScale) {
        sliderScale->onValueChanged.RemoveListener(scaleSliderId_);
    }
    if (sliderRoatate) {
        sliderRoatate->onValueChanged.RemoveListener(rotateSliderId_);
    }
    onSliderScaleChange.RemoveListener(scaleId_);
    onSliderRotateChange.RemoveListener(rotateId_);
    Stikerovanje::RemoveStickerChanged(stickerChangedId_);
}

void StickerScaleRotate::Fields(FieldVisitor& visitor) {
    visitor.Field("sliderScale", sliderScale);
    visitor.Field("sliderRoatate", sliderRoatate);
}

void StickerScaleRotate::RegisterMethods(MethodRegistry<StickerScaleRotate>& r) {
    r.Method("SetStikerSlide", &StickerScaleRotate::SetStikerSlide);
    r.Method("SetCirkonSlide", &StickerScaleRotate::SetCirkonSlide);
}
