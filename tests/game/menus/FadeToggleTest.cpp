#include "game/menus/FadeToggle.h"
#include "game/core/GameState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace {

struct FadeScene {
    FadeScene() {
        GameState::Reset();
        runtime.CreateScene("Fade", 0);
        button = GameObject::Create("Btn_ZoomOut");
        button->AddComponent<CanvasGroup>();
        button->AddComponent<FadeToggle>();
        runtime.Step(1.0f / 60.0f);
    }
    ~FadeScene() { GameState::Reset(); }
    void Seconds(float s) {
        for (float t = 0.0f; t < s; t += 1.0f / 60.0f) {
            runtime.Step(1.0f / 60.0f);
        }
    }
    float alpha() const { return button->GetComponent<CanvasGroup>()->alpha; }

    Runtime runtime;
    GameObject* button = nullptr;
};

// Shown or hidden, the button fades for 0.15 s and ends in the state SetActive would leave; a
// button fading out takes no presses.
TEST(FadeToggleTest, FadesAndEndsInTheRequestedActiveState) {
    struct Case {
        bool startActive;
        bool show;
        bool activeMidway;
    };
    for (const Case c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, true},
                         Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.startActive) + " -> " + std::to_string(c.show));
        FadeScene scene;
        scene.button->SetActive(c.startActive);
        FadeToggle::SetShown(*scene.button, c.show);
        scene.Seconds(0.05f);
        EXPECT_EQ(scene.button->activeSelf(), c.activeMidway);
        if (c.startActive != c.show) {
            EXPECT_GT(scene.alpha(), 0.0f);
            EXPECT_LT(scene.alpha(), 1.0f);
        }
        EXPECT_EQ(scene.button->GetComponent<CanvasGroup>()->interactable, c.show);
        scene.Seconds(0.2f);
        EXPECT_EQ(scene.button->activeSelf(), c.show);
        if (c.show) {
            EXPECT_FLOAT_EQ(scene.alpha(), 1.0f);
        }
    }
}

// Turned back midway, a fade-out ends shown; without the component the change is at once; under
// a hidden parent the fade-out cannot run and ends at once.
TEST(FadeToggleTest, ReversalsPlainObjectsAndHiddenParents) {
    FadeScene scene;
    FadeToggle::SetShown(*scene.button, false);
    scene.Seconds(0.05f);
    FadeToggle::SetShown(*scene.button, true);
    scene.Seconds(0.3f);
    EXPECT_TRUE(scene.button->activeSelf());
    EXPECT_FLOAT_EQ(scene.alpha(), 1.0f);

    GameObject* plain = GameObject::Create("Plain");
    FadeToggle::SetShown(*plain, false);
    EXPECT_FALSE(plain->activeSelf());

    GameObject* bar = GameObject::Create("TopBar");
    scene.button->transform().SetParent(&bar->transform());
    bar->SetActive(false);
    FadeToggle::SetShown(*scene.button, false);
    EXPECT_FALSE(scene.button->activeSelf());
}

} // namespace
