/*
 * Runs ActorControl on small hand-built figures and checks its layer blends, outfits, helmet, edge
 * placement and test buttons. The fixture opens a scene, Figure() builds an object tree in it, and
 * the tests then call the actor and read back weights, active flags and log lines. Blends need
 * time, so those tests step the runtime once, start a blend and move on with Seconds() or Step().
 * Screen size and GameState are process-wide and go back in the fixture's destructor.
 */
#include "game/story/ActorControl.h"
#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A figure as the generator builds it, cut down to what the actor looks up: the animator with
// its three layers, the accessories under "SPRITE_MESHES" and the bones down to the helmet.
class ActorControlTest : public ::testing::Test {
protected:
    // runtime_ is a member and so already exists here; component types are registered and the
    // scene is opened before a test creates its first object.
    ActorControlTest() {
        RegisterAllComponents();
        runtime_.CreateScene("Story");
    }
    // This body runs before runtime_ is destroyed. The size has to go back because the placement
    // test sets 1920 x 1080, which would otherwise carry over into later tests.
    ~ActorControlTest() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        GameState::Reset();
    }

    // Every layer starts at weight 0, so a weight above 0 in a test comes from the actor. Each
    // call builds a new controller, so two figures never share one.
    static std::shared_ptr<AnimatorController> Controller() {
        auto controller = std::make_shared<AnimatorController>();
        for (const char* name : {"Base", "Talk", "HandInPocket"}) {
            AnimatorLayer layer;
            layer.name = name;
            layer.defaultWeight = 0.0f;
            layer.states.push_back(AnimatorState{"Idle", nullptr, 1.0f, {}});
            controller->layers.push_back(std::move(layer));
        }
        return controller;
    }

    // The name and isMan are separate switches: the tests expect the helmet and the side of the
    // screen to follow the name, and the pocket pose to follow isMan. The start position has three
    // different values so that the placement test can tell a moved x from an untouched y and z.
    ActorControl& Figure(const std::string& name, bool isMan = false) {
        GameObject* root = GameObject::Create(name);
        root->transform().SetLocalPosition({1.0f, -4.0f, 2.0f});
        root->AddComponent<Animator>().runtimeAnimatorController = Controller();
        GameObject* meshes = GameObject::Create("SPRITE_MESHES", &root->transform());
        for (const char* accessory : {"Necklace_1", "Necklace_2", "Outfit_Office", "Body"}) {
            GameObject::Create(accessory, &meshes->transform());
        }
        // Each bone becomes the parent of the next, giving one chain seven deep. The names and
        // their order have to match ActorControl::kHelmetPath, or the helmet test finds nothing at
        // that path.
        Transform* bone = &root->transform();
        for (const char* b : {"BONE_Hips", "BONE_Spine_1", "BONE_Spine_2", "BONE_Spine_3",
                              "BONE_Neck", "BONE_Head", "SPRITE_Pellki_Slem"}) {
            bone = &GameObject::Create(b, bone)->transform();
        }
        // After the loop bone is the last link, the helmet. It starts hidden so that a test can
        // see it being switched on.
        bone->gameObject().SetActive(false);
        ActorControl& actor = root->AddComponent<ActorControl>();
        actor.isMan = isMan;
        return actor;
    }

    static float Weight(ActorControl& actor, const char* layer) { return actor.GetEmoLayer(layer); }
    // The path must exist under the actor, since the result of Find is used directly. activeSelf
    // reads the object's own flag, so a hidden parent does not count.
    static bool Shown(ActorControl& actor, const char* path) {
        return actor.transform().Find(path)->gameObject().activeSelf();
    }
    // Counts in frames of 1/60 s. The small margin keeps rounding in the summed t from adding a
    // frame: 0.25 s is meant to be 15 steps, even if 15 additions end just under 0.25.
    void Seconds(float s) {
        for (float t = 0.0f; t < s - 1e-4f; t += 1.0f / 60.0f) {
            runtime_.Step();
        }
    }

    Runtime runtime_;
};

TEST_F(ActorControlTest, TalkBlendsInOverHalfASecondAndOutAgain) {
    ActorControl& me = Figure("Me");
    runtime_.Step();
    me.Talk(true);
    // Both values are read before any further step, so Talk() has to set them within the call.
    EXPECT_EQ(me.singleLayer(), "Talk");
    EXPECT_FLOAT_EQ(me.singleLayerSpeed(), 4.0f);
    Seconds(0.25f);
    EXPECT_NEAR(Weight(me, "Talk"), 0.5f, 0.05f);
    // Half the weight in 0.25 s means the blend should end at 0.5 s. This wait goes on to 0.55 s,
    // three frames past the end, so the weight must have landed on exactly 1.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Weight(me, "Talk"), 1.0f) << "done after about half a second, exactly 1";

    me.Talk(false);
    Seconds(0.25f);
    EXPECT_NEAR(Weight(me, "Talk"), 0.5f, 0.05f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Weight(me, "Talk"), 0.0f);
    EXPECT_FLOAT_EQ(Weight(me, "HandInPocket"), 0.0f) << "only the talk layer moved";
}

TEST_F(ActorControlTest, TalkingAgainGoesOnFromTheCurrentWeight) {
    ActorControl& me = Figure("Me");
    runtime_.Step();
    me.Talk(true);
    Seconds(0.25f);
    const float halfway = Weight(me, "Talk");
    // A blend restarted from 0 would stand at about 0.03 after one frame, well below halfway.
    me.Talk(true);
    runtime_.Step();
    EXPECT_GE(Weight(me, "Talk"), halfway) << "not back to 0";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(Weight(me, "Talk"), 1.0f);

    // Turning round mid-blend: one task per direction, the newer one wins.
    me.Talk(false);
    // At about 2 per second, 0.1 s down takes the weight from 1 to 0.8 and 0.1 s up brings it back
    // near 1. If the older task kept pulling down as well, the two would cancel out and the weight
    // would stay near 0.8, below the limit of 0.85.
    Seconds(0.1f);
    me.Talk(true);
    Seconds(0.1f);
    EXPECT_GT(Weight(me, "Talk"), 0.85f);
}

TEST_F(ActorControlTest, WeightsStayBetweenZeroAndOne) {
    ActorControl& me = Figure("Me");
    runtime_.Step();
    std::vector<float> seen;
    me.Talk(true);
    // Forty steps of 0.1 s are 4 s, so the samples cover the blend itself and a long rest at its
    // end.
    for (int i = 0; i < 40; ++i) {
        runtime_.Step(0.1f); // long frames overshoot the end of the blend
        seen.push_back(Weight(me, "Talk"));
    }
    me.Talk(false);
    for (int i = 0; i < 40; ++i) {
        runtime_.Step(0.1f);
        seen.push_back(Weight(me, "Talk"));
    }
    for (float w : seen) {
        EXPECT_GE(w, 0.0f);
        EXPECT_LE(w, 1.0f);
    }
    // Direct calls are held to the range as well: 3 becomes 1 and -2 becomes 0.
    me.SetEmoLayer("Talk", 3.0f);
    EXPECT_FLOAT_EQ(Weight(me, "Talk"), 1.0f);
    me.SetEmoLayer("Talk", -2.0f);
    EXPECT_FLOAT_EQ(Weight(me, "Talk"), 0.0f);
}

TEST_F(ActorControlTest, HandInPocketBlendsTheLayerInForMenOnly) {
    ActorControl& me = Figure("Me");
    ActorControl& pell = Figure("Pell", true);
    runtime_.Step();
    me.HandInPocket();
    pell.HandInPocket();
    // Figure() left isMan false for this one, so the call must not start a blend and the layer
    // name stays at "none".
    EXPECT_EQ(me.singleLayer(), "none");
    EXPECT_EQ(pell.singleLayer(), "HandInPocket");
    // This pose moves at 1 per second, half the rate of Talk: 0.5 s gives 0.5, and 1.1 s in total
    // is past the end.
    Seconds(0.5f);
    EXPECT_NEAR(Weight(pell, "HandInPocket"), 0.5f, 0.05f) << "a second for the whole pose";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Weight(pell, "HandInPocket"), 1.0f);
    EXPECT_FLOAT_EQ(Weight(me, "HandInPocket"), 0.0f);
}

TEST_F(ActorControlTest, AFigureWithoutTheLayerOrAnimatorOnlyWarns) {
    GameObject* bare = GameObject::Create("Bare");
    ActorControl& actor = bare->AddComponent<ActorControl>();
    // Without this flag HandInPocket() would do nothing for the figure, and its path without an
    // animator would go untested.
    actor.isMan = true;
    runtime_.Step();
    // Capturing starts after the first step, so only the calls below and the frames that follow
    // them are judged.
    LogCapture log;
    actor.Talk(true);
    actor.HandInPocket();
    actor.SetEmoLayer("Talk", 1.0f);
    EXPECT_FLOAT_EQ(actor.GetEmoLayer("Talk"), 0.0f);
    actor.SetClothes("Sport");
    Seconds(0.2f);
    EXPECT_FALSE(log.Messages(LogType::Warning).empty());
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(ActorControlTest, OutfitsSwitchTheirAccessories) {
    ActorControl& me = Figure("Me");
    struct Case {
        const char* outfit;
        bool necklace1, necklace2, office;
    };
    // One figure wears all the outfits in turn, so each case also checks that the previous
    // accessory comes off: SpringCasual has to hide the Necklace_1 that Sport had shown.
    for (const Case& c : std::vector<Case>{{"Sport", true, false, false},
                                           {"SpringCasual", false, true, false},
                                           {"SpringCasualNew", false, false, false},
                                           {"Office", false, false, true},
                                           {"Naked", false, false, false}}) {
        LogCapture log;
        me.SetClothes(c.outfit);
        EXPECT_TRUE(log.Contains(LogType::Log, std::string("SetClothes: ") + c.outfit));
        EXPECT_EQ(Shown(me, "SPRITE_MESHES/Necklace_1"), c.necklace1) << c.outfit;
        EXPECT_EQ(Shown(me, "SPRITE_MESHES/Necklace_2"), c.necklace2) << c.outfit;
        EXPECT_EQ(Shown(me, "SPRITE_MESHES/Outfit_Office"), c.office) << c.outfit;
        EXPECT_TRUE(Shown(me, "SPRITE_MESHES/Body")) << "the body is no accessory";
    }
}

TEST_F(ActorControlTest, OnlyPellWearsTheHelmet) {
    ActorControl& me = Figure("Me");
    // isMan stays false here and Pell still gets the helmet, so the name decides and not the flag.
    ActorControl& pell = Figure("Pell");
    const std::string helmet(ActorControl::kHelmetPath);
    {
        LogCapture log;
        me.SetPellHelmet("On");
        EXPECT_EQ(log.Messages(LogType::Error),
                  std::vector<std::string>{"Samo Pell moze da nosi Helmet!"});
        EXPECT_FALSE(Shown(me, helmet.c_str()));
    }
    pell.SetPellHelmet("On");
    EXPECT_TRUE(Shown(pell, helmet.c_str()));
    pell.SetPellHelmet("on");
    EXPECT_FALSE(Shown(pell, helmet.c_str())) << "anything but \"On\" takes it off";
}

TEST_F(ActorControlTest, EdgePlacementFollowsTheScreensProportions) {
    struct Case {
        int width, height;
        float t, x;
    };
    // The expected t fits (aspect - 1) / (2220/1080 - 1): 1920 x 1080 gives 0.7778 / 1.0556 =
    // 0.7368. The expected x fits 3.2 + 3.8 * t with t held between 0 and 1, so 0.7368 gives 6.0,
    // while 1.649 stops at 7.0 and -0.414 at 3.2.
    for (const Case& c : std::vector<Case>{{1920, 1080, 0.7368421f, 6.0f},
                                           {1000, 1000, 0.0f, 3.2f},
                                           {2220, 1080, 1.0f, 7.0f},
                                           {2960, 1080, 1.6491228f, 7.0f},
                                           {720, 1280, -0.4144737f, 3.2f}}) {
        EXPECT_NEAR(ActorControl::WideShare(c.width, c.height), c.t, 1e-4f) << c.width;
        EXPECT_NEAR(ActorControl::EdgeX(c.width, c.height), c.x, 1e-4f) << c.width;
    }

    Screen::SetSize(1920, 1080);
    ActorControl& me = Figure("Me");
    ActorControl& pell = Figure("Pell");
    LogCapture log;
    me.SetXPosition();
    pell.SetXPosition();
    EXPECT_TRUE(log.Contains(LogType::Log, "PROCNET 0.7368421"));
    EXPECT_NEAR(me.transform().localPosition().x, -6.0f, 1e-4f) << "Me stands on the left";
    EXPECT_NEAR(pell.transform().localPosition().x, 6.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pell.transform().localPosition().y, -4.0f);
    EXPECT_FLOAT_EQ(pell.transform().localPosition().z, 2.0f);
    // The x of 1 is the one Figure() set. No step has run in this test, so the reset cannot depend
    // on a first frame having stored it.
    pell.ResetLocalPosition();
    EXPECT_FLOAT_EQ(pell.transform().localPosition().x, 1.0f);
}

TEST_F(ActorControlTest, TestButtonsStepThroughOutfitsAndShowOneActorTalking) {
    ActorControl& me = Figure("Me");
    ActorControl& pell = Figure("Pell");
    runtime_.Step();

    GameObject* clothes = GameObject::Create("1");
    Button& clothesButton = clothes->AddComponent<Button>();
    // The button's name is the counter: each press renames it to the next number, and "6" goes
    // back to "1". Sport comes on the third press, the one that turns "3" into "4", in line with
    // its index 2 in kClothes.
    const std::vector<std::pair<std::string, bool>> steps = {
        {"2", false}, {"3", false}, {"4", true}, {"5", false}, {"6", false}, {"1", false}};
    for (const auto& [next, sport] : steps) {
        me.SetTestClothes(&clothesButton);
        EXPECT_EQ(clothes->name, next);
        EXPECT_EQ(Shown(me, "SPRITE_MESHES/Necklace_1"), sport) << next;
    }
    clothes->name = "7";
    me.SetTestClothes(&clothesButton);
    EXPECT_EQ(clothes->name, "7") << "other names change nothing";

    me.SetTestActor();
    // tempTestActor is static and so shared by all actors, which is how pell can later take over
    // from me.
    EXPECT_EQ(ActorControl::tempTestActor.get(), &me);
    GameObject* talk = GameObject::Create("Talk");
    Button& talkButton = talk->AddComponent<Button>();
    Image& image = talk->AddComponent<Image>();
    image.color = Color(0, 1, 0, 1);
    me.TestTalk(&talkButton);
    EXPECT_TRUE(me.isTalk);
    EXPECT_EQ(image.color, Color(1, 0, 0, 1));
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Weight(me, "Talk"), 1.0f);

    // The next test actor takes over the talking and the first one is hidden.
    pell.SetTestActor();
    EXPECT_FALSE(me.gameObject().activeSelf());
    EXPECT_TRUE(pell.isTalk);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Weight(pell, "Talk"), 1.0f);
    // The button toggles: pell took over isTalk as true, so this press ends the talk and turns the
    // image from red back to green.
    pell.TestTalk(&talkButton);
    EXPECT_FALSE(pell.isTalk);
    EXPECT_EQ(image.color, Color(0, 1, 0, 1));
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Weight(pell, "Talk"), 0.0f);
}

TEST(ActorControlEnumTest, FindsANameOrCountsTheNames) {
    LogCapture log;
    EXPECT_EQ(ActorControl::GetEnumType("Sport", ActorControl::kClothes), 2);
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
    // An unknown name gives the length of the list, one past the last valid index, so a caller has
    // to compare the result with the size before using it as an index.
    EXPECT_EQ(ActorControl::GetEnumType("Pyjamas", ActorControl::kClothes),
              static_cast<int>(std::size(ActorControl::kClothes)));
    EXPECT_EQ(log.Messages(LogType::Error), std::vector<std::string>{"GetEnumType : _Pyjamas_"});
}

} // namespace
