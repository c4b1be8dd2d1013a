/*
 * Builds a message panel when SaveEvents reports a failed save and animates it until its time is
 * up. Show creates the canvas, panel and text and restarts the clock; Update derives position and
 * opacity from that clock alone, then calls Hide. The four object references are set together in
 * Show and cleared together in Hide, which is also how the other methods know whether a banner is
 * up.
 */
#include "SaveFailedBanner.h"

#include "game/core/SaveEvents.h"
#include "platform/math/Color32.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace {

// Above every scene canvas: the banner must not hide behind a panel.
constexpr int kSortingOrder = 1000;
constexpr float kTop = -24.0f;      // reference pixels below the screen's top edge
constexpr float kSlideFrom = 40.0f; // starts this far above its place
constexpr Color32 kPanel{255, 255, 255, 224};
constexpr Color32 kPlum{0x4A, 0x23, 0x40, 255};

GameObject* MakeCanvas() {
    GameObject* go = GameObject::Create("SaveFailedBanner");
    go->AddComponent<RectTransform>();
    auto& scaler = go->AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920.0f, 1080.0f};
    scaler.matchWidthOrHeight = 0.5f;
    go->AddComponent<Canvas>().sortingOrder = kSortingOrder;
    return go;
}

RectTransform& MakePanel(GameObject& canvas) {
    GameObject* go = GameObject::Create("Panel", &canvas.transform());
    auto& rt = go->AddComponent<RectTransform>();
    // Anchors and pivot all sit at the top centre, so the anchored y is the distance from the
    // screen's top edge to the panel's.
    rt.SetAnchorMin({0.5f, 1.0f});
    rt.SetAnchorMax({0.5f, 1.0f});
    rt.SetPivot({0.5f, 1.0f});
    rt.SetSizeDelta({800.0f, 88.0f});
    // Starts at -24 + 40 = 16, above the screen's edge.
    rt.SetAnchoredPosition({0.0f, kTop + kSlideFrom});
    auto& image = go->AddComponent<Image>();
    image.color = kPanel;
    image.raycastTarget = false; // a message, not a control: taps go through to the scene
    return rt;
}

Text& MakeText(RectTransform& panel, const std::string& message) {
    GameObject* go = GameObject::Create("Text", &panel.transform());
    auto& rt = go->AddComponent<RectTransform>();
    rt.Stretch();
    rt.SetOffsetMin({24.0f, 8.0f});
    rt.SetOffsetMax({-24.0f, -8.0f});
    auto& text = go->AddComponent<Text>();
    text.text = message;
    text.fontSize = 24;
    text.color = kPlum;
    text.alignment = TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

// Cubic: fast at first, slow at the end. Half the time gives 1 - 0.125 = 0.875 of the way, and the
// clamp holds 1 afterwards.
float EaseOut(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

} // namespace

void SaveFailedBanner::OnEnable() {
    // The handler captures this, so OnDisable has to remove it by the id kept here.
    handler_ = SaveEvents::AddFailedHandler([this](const std::string& reason) { Show(reason); });
}

void SaveFailedBanner::OnDisable() {
    SaveEvents::RemoveFailedHandler(handler_);
    handler_ = 0;
    Hide();
}

void SaveFailedBanner::Show(const std::string& reason) {
    // Must run before banner_ is overwritten, or the old canvas would have nothing left to remove
    // it.
    Hide();
    GameObject* canvas = MakeCanvas();
    RectTransform& panel = MakePanel(*canvas);
    fade_ = &panel.gameObject().AddComponent<CanvasGroup>();
    fade_->blocksRaycasts = false;
    text_ = &MakeText(panel, "The design was not saved: " + reason + ".");
    banner_ = canvas;
    panel_ = &panel;
    shownFor_ = 0.0f;
}

std::string SaveFailedBanner::shownText() const {
    return text_ ? text_->text : std::string();
}

void SaveFailedBanner::Update() {
    if (!banner_ || !panel_ || !fade_) {
        return;
    }
    // Unscaled: a paused game still shows the message for its time.
    shownFor_ += Time::unscaledDeltaTime();
    // At 0.125 s the slide is 0.875 done, so y is -24 + 40 * 0.125 = -19.
    panel_->SetAnchoredPosition(
        {0.0f, kTop + kSlideFrom * (1.0f - EaseOut(shownFor_ / kSlideSeconds))});
    // Negative during the hold, which the clamp turns into full opacity. The hold counts from
    // Show, slide included: alpha is 0.5 at 3.175 s and the banner goes at 3.35 s.
    const float fading = shownFor_ - kHoldSeconds;
    fade_->alpha = 1.0f - std::clamp(fading / kFadeSeconds, 0.0f, 1.0f);
    if (fading >= kFadeSeconds) {
        Hide();
    }
}

void SaveFailedBanner::Hide() {
    if (banner_) {
        Object::Destroy(banner_.get());
    }
    // Cleared at once, so shownText is empty and Update idles from here on.
    banner_ = nullptr;
    panel_ = nullptr;
    fade_ = nullptr;
    text_ = nullptr;
}
