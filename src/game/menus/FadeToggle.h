#pragma once

#include "platform/scene/Behaviour.h"

class CanvasGroup;
class GameObject;

// Shows and hides its object with a short fade of the object's CanvasGroup instead of popping:
// shown, the object becomes active at once and fades in; hidden, it stops taking presses at
// once, fades out and then becomes inactive, so its active state ends as an immediate
// SetActive would leave it.
class FadeToggle : public Behaviour {
public:
    static constexpr float kDuration = 0.15f; // seconds

    // Fades go when it carries a FadeToggle, otherwise SetActive at once.
    static void SetShown(GameObject& go, bool shown);

    void Show(bool shown);
    bool shown() const { return shown_; }

protected:
    void Update() override;

private:
    CanvasGroup& Group();

    bool shown_ = true;
};
