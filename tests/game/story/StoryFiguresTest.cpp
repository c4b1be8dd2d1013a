/*
 * Loads the generated figure prefabs and checks that they hold the layers, parts and bones
 * ActorControl looks up by name. The same test runs once for "Me" and once for "Pell", and the two
 * differ in isMan and in having a helmet. Asset path and search root are set before a prefab is
 * loaded and put back afterwards, as both are process-wide.
 */
#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "game/story/ActorControl.h"
#include "platform/anim/Animator.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PrefabLibrary.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The generated figures carry what the actor looks up: the layers, the accessories and, on
// Pell, the helmet at the end of the spine; every skinned part finds all its bones.
class StoryFiguresTest : public ::testing::TestWithParam<const char*> {
protected:
    StoryFiguresTest() {
        RegisterAllComponents();
        Application::SetAssetsPath(NA_ASSET_DIR);
        Resources::AddSearchRoot(NA_GENERATED_DIR);
        runtime_.CreateScene("Story");
    }
    ~StoryFiguresTest() override {
        GameState::Reset();
        Resources::ClearSearchRoots();
        Application::SetAssetsPath("");
    }

    Runtime runtime_;
};

TEST_P(StoryFiguresTest, TheFigureHasWhatTheActorNeeds) {
    const std::string name = GetParam();
    GameObject* figure = PrefabLibrary::Instantiate("Prefabs/Character/" + name);
    ASSERT_NE(figure, nullptr);
    // The actor tells the figures apart by object name, so the name is set before the first step.
    figure->name = name;
    runtime_.Step();
    auto* actor = figure->GetComponent<ActorControl>();
    auto* animator = figure->GetComponent<Animator>();
    ASSERT_NE(actor, nullptr);
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(actor->isMan, name == "Pell");
    for (const char* layer : {"Talk", "HandInPocket"}) {
        // At least 1 rules out the base layer at index 0 as well as a negative result for a
        // missing layer.
        EXPECT_GE(animator->GetLayerIndex(layer), 1) << layer;
        EXPECT_FLOAT_EQ(actor->GetEmoLayer(layer), 0.0f) << layer;
    }
    for (const char* part :
         {"SPRITE_MESHES/Body", "SPRITE_MESHES/Necklace_1", "SPRITE_MESHES/Necklace_2"}) {
        Transform* t = figure->transform().Find(part);
        ASSERT_NE(t, nullptr) << part;
        auto* skin = t->gameObject().GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr) << part;
        for (const auto& bone : skin->bones()) {
            EXPECT_TRUE(bone) << part << " misses a bone";
        }
    }
    actor->SetClothes("Sport");
    EXPECT_TRUE(figure->transform().Find("SPRITE_MESHES/Necklace_1")->gameObject().activeSelf());

    Transform* helmet = figure->transform().Find(ActorControl::kHelmetPath);
    // This works in both directions: Pell must have the helmet and "Me" must not.
    EXPECT_EQ(helmet != nullptr, name == "Pell");
    {
        LogCapture log; // "Me" may not wear it and says so
        // "Me" has no helmet object at all, so the call also has to get by without one.
        actor->SetPellHelmet("On");
    }
    if (helmet) {
        EXPECT_TRUE(helmet->gameObject().activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Figures, StoryFiguresTest, ::testing::Values("Me", "Pell"));

} // namespace
