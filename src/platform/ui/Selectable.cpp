/*
 * Turns pointer events and interactability into one of four states and writes that state to the
 * target graphic as a tint or a sprite. The pointer handlers set the hovered and pressed flags,
 * then ApplyState works out the state afresh through currentState. Enabling, SetInteractable and
 * LateUpdate take the same path. Only the sprite swap remembers what it showed last, in
 * shownState_, because it must tell the image's own sprite from one it put there itself.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/FieldVisitor.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

void ColorBlock::Fields(FieldVisitor& visitor) {
    visitor.Field("normalColor", normalColor);
    visitor.Field("highlightedColor", highlightedColor);
    visitor.Field("pressedColor", pressedColor);
    visitor.Field("disabledColor", disabledColor);
    visitor.Field("colorMultiplier", colorMultiplier);
}

void Selectable::Awake() {
    if (targetGraphic.get() == nullptr) {
        targetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    ApplyState();
}

// The flags are cleared so that a widget enabled again does not come back hovered or pressed.
void Selectable::OnDisable() {
    hovered_ = false;
    pressed_ = false;
    if (Graphic* g = targetGraphic.get()) {
        g->tint = Color::white();
    }
}

// Canvas groups can change without telling anyone, so the shown state is refreshed each frame.
void Selectable::LateUpdate() {
    ApplyState();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

// Disabled wins over pressed, and pressed over hovered. A press that slides off the widget
// therefore stays Pressed until the pointer-up, then becomes Normal because hovered_ is already
// false.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    if (pressed_) {
        return State::Pressed;
    }
    return hovered_ ? State::Highlighted : State::Normal;
}

void Selectable::ApplyState() {
    Graphic* g = targetGraphic.get();
    if (g == nullptr) {
        return;
    }
    const State state = currentState();
    if (transition == Transition::ColorTint) {
        // Indexed by the State value, so the order here must match the enum: Normal, Highlighted,
        // Pressed, Disabled.
        const Color tints[] = {colors.normalColor, colors.highlightedColor, colors.pressedColor,
                               colors.disabledColor};
        g->tint = tints[static_cast<int>(state)] * colors.colorMultiplier;
        return;
    }
    // Removes a tint left behind if the transition was ColorTint before.
    g->tint = Color::white();
    auto* image = dynamic_cast<Image*>(g);
    if (transition != Transition::SpriteSwap || image == nullptr || shownState_ == state) {
        return;
    }
    // The image's own sprite is taken while it shows the normal state, so sprites the game sets
    // in between are kept.
    if (!shownState_ || *shownState_ == State::Normal) {
        // With own sprite A and highlighted sprite H, hovering saves A and shows H. Going on to
        // Pressed saves nothing, since H is showing, and returning to Normal restores A.
        ownSprite_ = image->sprite;
    }
    shownState_ = state;
    const std::optional<Sprite>* swap = nullptr;
    switch (state) {
    case State::Highlighted:
        swap = &spriteState.highlightedSprite;
        break;
    case State::Pressed:
        swap = &spriteState.pressedSprite;
        break;
    case State::Disabled:
        swap = &spriteState.disabledSprite;
        break;
    case State::Normal:
        break;
    }
    // The normal state leaves swap null and so falls back to the own sprite, like a state without
    // a sprite.
    image->sprite = swap != nullptr && swap->has_value() ? *swap : ownSprite_;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyState();
}

void Selectable::Fields(FieldVisitor& visitor) {
    visitor.Field("interactable", interactable_);
    visitor.Field("transition", transition);
    visitor.Field("colors", colors);
    visitor.Field("targetGraphic", targetGraphic);
    // Button and the other widgets inherit the swap sprites from here.
    visitor.BeginRecord("spriteState");
    visitor.Field("highlightedSprite", AssetRefField(spriteState.highlightedSprite));
    visitor.Field("pressedSprite", AssetRefField(spriteState.pressedSprite));
    visitor.Field("disabledSprite", AssetRefField(spriteState.disabledSprite));
    visitor.EndRecord();
}
