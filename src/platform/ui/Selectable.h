#pragma once

#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"
#include "platform/ui/EventHandlers.h"

#include <optional>

class FieldVisitor;
class Graphic;
class Image;

// The tints of a selectable's states, times colorMultiplier.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    void Fields(FieldVisitor& visitor);
};

// The sprites a sprite-swap selectable shows; a state without one shows the image's own sprite.
struct SpriteState {
    std::optional<Sprite> highlightedSprite;
    std::optional<Sprite> pressedSprite;
    std::optional<Sprite> disabledSprite;
};

// The base of the interactive widgets: it follows the pointer (normal, highlighted, pressed,
// disabled) and shows the state on its target graphic, tinting it or swapping its sprite. It
// is interactable only while its own flag and every canvas group above it allow it.
class Selectable : public Behaviour,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    ObjectRef<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;
    State currentState() const;
    // Shows the current state on the target graphic (also done on every pointer change).
    void ApplyState();

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    Selectable() = default;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    std::optional<Sprite> ownSprite_; // the image's sprite in the normal state
    std::optional<State> shownState_; // the state the sprite swap shows
};
