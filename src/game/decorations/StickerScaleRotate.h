#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/UiEvent.h"

class Slider;
class Transform;

// The scale and roll sliders of the active sticker or rhinestone. They show the instance's
// values whenever one is selected, moved or created, and pass the player's changes on.
class StickerScaleRotate : public Behaviour {
public:
    // Set in the scene.
    ObjectRef<Slider> sliderScale;
    ObjectRef<Slider> sliderRoatate;

    // Class-wide: the sliders' changes, for whoever scales and turns the instance.
    static inline UiEvent<float> onSliderScaleChange;
    static inline UiEvent<float> onSliderRotateChange;

    // Scale slider range min ... max; roll 0 ... 360.
    void SetStartSliderValue(float min, float max);
    // The scale range of the model in use, for the sticker and the rhinestone modes.
    void SetStikerSlide();
    void SetCirkonSlide();
    void OnValueChangeScale(float value);
    void OnValueChangeRotate(float value);
    // Shows the instance's x scale and its roll.
    void Stikerovanje_OnStickerChanged(Transform& stickerVector);

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<StickerScaleRotate>& r);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SetModelRange();

    int scaleSliderId_ = -1;
    int rotateSliderId_ = -1;
    int scaleId_ = -1;
    int rotateId_ = -1;
    int stickerChangedId_ = -1;
};
