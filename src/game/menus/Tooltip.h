#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/EventHandlers.h"

#include <string>

// A desktop habit: resting the mouse on a control for a moment shows what it does (and its
// shortcut) in the canvas's one tooltip bubble, "Canvas/TooltipBubble" with its text "Label".
// A press, leaving the control or the control going away hides it again.
class Tooltip : public Behaviour,
                public IPointerEnterHandler,
                public IPointerExitHandler,
                public IPointerDownHandler {
public:
    static constexpr float kDelay = 0.6f; // seconds of rest before the bubble shows
    static constexpr float kGap = 12.0f;  // screen pixels between control and bubble
    static constexpr float kScreenMargin = 8.0f;

    // What the bubble says, e.g. "Back (Escape)".
    std::string text;

    // Whether this control's text is the one the bubble shows now.
    bool showing() const { return showing_; }

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;

    void Fields(FieldVisitor& visitor) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Show();
    void Hide();

    bool hovered_ = false;
    bool showing_ = false;
    float restingSince_ = 0.0f;
};
