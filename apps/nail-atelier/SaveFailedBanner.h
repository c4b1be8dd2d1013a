#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ObjectRef.h"

#include <string>

class CanvasGroup;
class GameObject;
class RectTransform;
class Text;

// Tells the player that a save failed: a small panel at the top centre of the screen with the
// reason, sliding down, held for a few seconds, then faded out. Stands in for the menus' alert
// banner until it exists. Lives in the surviving scene; the panel is made in the active scene,
// so a scene load takes it away.
class SaveFailedBanner : public Behaviour {
public:
    static constexpr float kSlideSeconds = 0.25f;
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.35f;

    // Shows the banner for reason, replacing one already shown.
    void Show(const std::string& reason);
    // The banner's text while one is shown, else empty.
    std::string shownText() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Hide();

    int handler_ = 0;
    float shownFor_ = 0.0f;
    ObjectRef<GameObject> banner_;
    ObjectRef<RectTransform> panel_;
    ObjectRef<CanvasGroup> fade_;
    ObjectRef<Text> text_;
};
