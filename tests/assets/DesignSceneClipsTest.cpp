// The design scene's clips and the hand's controller (assets/Resources/Animations), played the
// way the scene plays them: the hand's animator over the generated hand hierarchy, and the clip
// players of the light, the gems, the ring slots, the mode bar and the foot camera.

#include "game/core/GameComponents.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationFiles.h"
#include "platform/anim/Animator.h"
#include "platform/anim/PropertyBinding.h"
#include "platform/io/Application.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFileReader.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests build small scenes from code or scene text, step a Runtime in fixed frames and sample
// transforms to judge what the clips did. DesignSceneClipsTest gives each test its own runtime and
// scene, with Run as the clock and Player to hold clips. DesignSceneHandTest adds the hand's node
// tree and records its rest rotations and fingertip positions before any animator exists, because
// later poses are measured against them. Length and motion limits are ranges, so the clips can be
// tuned within them. The asset path is process-wide, set by the fixture's constructor and cleared
// by its destructor.
constexpr float kStep = 1.0f / 64.0f; // exact in binary, so step counts land on clip times

const char* const kHandController = "Animations/Hand/3DHand";
// Order matters: the controller's parameters are compared with this list element by element. Each
// trigger is also the name of the state it leads to and of that state's clip.
const std::vector<std::string> kTriggers = {"Spread", "Poza1", "Poza2", "Poza3", "Poza4"};
const std::vector<std::string> kFingers = {"Thumb", "Index", "Middle", "Ring", "Pinky"};
// The thumb has no entry, so the curl and fan measurements cover the four fingers from index to
// little.
const std::vector<std::string> kFingerNails = {"2IndexEdgeNAIL_OBJ", "3MiddleEdgeNAIL_OBJ",
                                               "4RingEdgeNAIL_OBJ", "5PinkyEdgeNAIL_OBJ"};

// Counts StartEvent and, like the rhinestone and ring components, starts the idle shimmer when
// the appear clip was set to play backwards.
class GemEvents : public Behaviour {
public:
    int startEvents = 0;

    // The exact comparison with -1 works because the test assigns that very value. Played
    // forwards, the method just counts. Played backwards, it starts the idle clip on the same
    // player while the appear clip's event is being handled.
    void StartEvent() {
        ++startEvents;
        auto* animation = gameObject().GetComponent<Animation>();
        if (animation != nullptr && (*animation)["Gem se pojavljuje"].speed == -1.0f) {
            animation->Play("Idle Gems");
        }
    }
    void Fields(FieldVisitor&) override {}
    static void RegisterMethods(MethodRegistry<GemEvents>& r) {
        // Clip events reach the method through this text, so it has to match the event name stored
        // in the clips.
        r.Method("StartEvent", &GemEvents::StartEvent);
    }
};

class DesignSceneClipsTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the runtime and scene already exist here.
    // Registration has to precede reading scene text, where components are named by their element.
    DesignSceneClipsTest() {
        RegisterAllComponents();
        ComponentRegistry::Register<GemEvents>("GemEvents");
        // Run turns seconds into a number of steps by dividing by kStep, so the runtime must
        // advance by the same amount on each Step.
        runtime.SetFixedDeltaTime(kStep);
        Application::SetAssetsPath(NA_ASSET_DIR);
    }
    ~DesignSceneClipsTest() override { Application::SetAssetsPath(""); }

    // Runs frames for the given time, calling perFrame after each.
    void Run(float seconds, const std::function<void()>& perFrame = {}) {
        // Adding a half rounds to the nearest frame instead of cutting off: 0.7 s is 44.8 steps
        // and becomes 45, and a single kStep gives exactly one frame.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            runtime.Step();
            if (perFrame) {
                perFrame();
            }
        }
    }

    // A failed load is recorded but does not end the test, and null is returned. Callers that read
    // the clip assert on it first.
    static std::shared_ptr<AnimationClip> Clip(const std::string& path) {
        std::string error;
        auto clip = AnimationFiles::LoadClip(path, &error);
        EXPECT_NE(clip, nullptr) << path << ": " << error;
        return clip;
    }

    // An object with a clip player holding the given clips, none played automatically.
    static Animation& Player(GameObject& go, const std::vector<std::string>& clipPaths) {
        auto& animation = go.AddComponent<Animation>();
        animation.playAutomatically = false;
        for (const std::string& path : clipPaths) {
            animation.clips.push_back(Clip(path));
        }
        return animation;
    }

    // Must stay above scene, whose initialiser calls it; members are initialised in the order they
    // are declared.
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Design", 1);
};

// ---- files ----

struct ClipFile {
    const char* path;
    const char* name;
    bool loop;
    float minLength;
    float maxLength;
};

// The gem and ring folders hold clips of the same names, so one script can play either set; only
// the path tells them apart.
const ClipFile kClipFiles[] = {
    {"Animations/Hand/Idle", "Idle", true, 2.0f, 8.0f},
    {"Animations/Hand/Spread", "Spread", false, 0.4f, 0.8f},
    {"Animations/Hand/Poza1", "Poza1", false, 0.4f, 0.8f},
    {"Animations/Hand/Poza2", "Poza2", false, 0.4f, 0.8f},
    {"Animations/Hand/Poza3", "Poza3", false, 0.4f, 0.8f},
    {"Animations/Hand/Poza4", "Poza4", false, 0.4f, 0.8f},
    {"Animations/Light/LightSweep", "svetlo se rotira", false, 1.2f, 1.8f},
    {"Animations/Gems/GemAppear", "Gem se pojavljuje", false, 0.25f, 0.45f},
    {"Animations/Gems/GemIdle", "Idle Gems", true, 1.0f, 4.0f},
    {"Animations/Rings/GemAppear", "Gem se pojavljuje", false, 0.25f, 0.45f},
    {"Animations/Rings/GemIdle", "Idle Gems", true, 1.0f, 4.0f},
    {"Animations/Categories/Cirkon", "Cirkon kategorija", false, 0.1f, 2.0f},
    {"Animations/Categories/Jewels", "jewels kategorija", false, 0.1f, 2.0f},
    {"Animations/Categories/Polisher", "Polisher kategorija", false, 0.1f, 2.0f},
    {"Animations/Categories/Sticker", "Sticker kategorija", false, 0.1f, 2.0f},
    {"Animations/Foot/CameraIdle", "Kamera idle", true, 4.0f, 12.0f},
};

TEST_F(DesignSceneClipsTest, EveryAnimationFileLoadsWithoutErrors) {
    // Every file of the folder, so one added later is checked too (the runtime's own test data
    // aside), then what the scene relies on by name.
    const std::filesystem::path root = std::filesystem::path(NA_ASSET_DIR) / "Resources";
    const std::filesystem::path folder = root / "Animations";
    LogCapture cap;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string relative = entry.path().lexically_relative(root).generic_string();
        // The recursive walk also returns the folders themselves, which are skipped here. The
        // prefix test relies on generic_string, which gives forward slashes on every platform.
        if (!entry.is_regular_file() || relative.starts_with("Animations/Test/")) {
            continue;
        }
        std::string error;
        if (relative.ends_with(".anim.xml")) {
            // Cuts the 9 characters of ".anim.xml", so Animations/Hand/Idle.anim.xml loads as
            // Animations/Hand/Idle. The controller branch cuts 15 in the same way.
            const std::string path = relative.substr(0, relative.size() - 9);
            EXPECT_NE(AnimationFiles::LoadClip(path, &error), nullptr) << path << ": " << error;
        } else if (relative.ends_with(".controller.xml")) {
            const std::string path = relative.substr(0, relative.size() - 15);
            EXPECT_NE(AnimationFiles::LoadController(path, &error), nullptr)
                << path << ": " << error;
        } else {
            ADD_FAILURE() << "not an animation file: " << relative;
        }
    }
    // Catches errors that were logged although the loader still returned an object.
    EXPECT_TRUE(cap.Messages(LogType::Error).empty());

    for (const ClipFile& file : kClipFiles) {
        const auto clip = Clip(file.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, file.name) << file.path;
        EXPECT_EQ(clip->loop, file.loop) << file.path;
        EXPECT_GE(clip->length, file.minLength) << file.path;
        EXPECT_LE(clip->length, file.maxLength) << file.path;
        EXPECT_FALSE(clip->curves.empty()) << file.path;
    }
}

// The elements the design scene gives its animated objects (GemEvents standing in for the
// rhinestone's and the ring slot's own components).
TEST_F(DesignSceneClipsTest, SceneElementsPlayEveryClipByName) {
    // Clips are given in two ways here: as items of a clips element and, for the foot camera, as a
    // single clip attribute. The loop below must be able to play both by name.
    const std::string text = R"(<scene name="FARBANJE scena">
  <object name="3DHand"><Animator controller="Animations/Hand/3DHand"/></object>
  <object name="Directional light">
    <transform rotation="50 -30 0"/>
    <Animation playAutomatically="0"><clips><item>Animations/Light/LightSweep</item></clips></Animation>
  </object>
  <object name="Rhinestone_Round">
    <GemEvents/>
    <Animation playAutomatically="0"><clips><item>Animations/Gems/GemAppear</item><item>Animations/Gems/GemIdle</item></clips></Animation>
  </object>
  <object name="RingInstanca_0">
    <GemEvents/>
    <Animation playAutomatically="0"><clips><item>Animations/Rings/GemAppear</item><item>Animations/Rings/GemIdle</item></clips></Animation>
    <object name="RingWithStone"/>
    <object name="Rhinestone"/>
  </object>
  <object name="ScriptsHolder">
    <Animation playAutomatically="0"><clips><item>Animations/Categories/Cirkon</item><item>Animations/Categories/Jewels</item><item>Animations/Categories/Polisher</item><item>Animations/Categories/Sticker</item></clips></Animation>
  </object>
  <object name="RoomFoot"><object name="HolderCamera"><object name="SceneCamera">
    <Animation clip="Animations/Foot/CameraIdle" playAutomatically="0"/>
  </object></object></object>
</scene>)";
    LogCapture cap;
    ASSERT_TRUE(SceneFileReader::LoadText(text, "design.xml", scene));
    // Gives the players one frame in which they could start by themselves, before the loop checks
    // that none did.
    Run(kStep);
    const std::pair<const char*, std::vector<const char*>> players[] = {
        {"Directional light", {"svetlo se rotira"}},
        {"Rhinestone_Round", {"Gem se pojavljuje", "Idle Gems"}},
        {"RingInstanca_0", {"Gem se pojavljuje", "Idle Gems"}},
        {"ScriptsHolder",
         {"Cirkon kategorija", "jewels kategorija", "Polisher kategorija", "Sticker kategorija"}},
        {"RoomFoot/HolderCamera/SceneCamera", {"Kamera idle"}},
    };
    for (const auto& [path, names] : players) {
        auto* animation = GameObject::Find(path)->GetComponent<Animation>();
        ASSERT_NE(animation, nullptr) << path;
        EXPECT_FALSE(animation->isPlaying()) << path << " plays nothing by itself";
        for (const char* name : names) {
            // Clips are started one after another with no frame between them, so this tests that
            // each name is found and not how the clip moves.
            EXPECT_TRUE(animation->Play(name)) << path << ": " << name;
        }
    }
    auto* animator = GameObject::Find("3DHand")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const std::string& trigger : kTriggers) {
        animator->SetTrigger(trigger);
    }
    EXPECT_TRUE(cap.Messages(LogType::Warning).empty()) << cap.Messages(LogType::Warning).front();
    EXPECT_TRUE(cap.Messages(LogType::Error).empty()) << cap.Messages(LogType::Error).front();
}

TEST_F(DesignSceneClipsTest, HandControllerHasAShortAnyStateFadePerTrigger) {
    std::string error;
    const auto controller = AnimationFiles::LoadController(kHandController, &error);
    ASSERT_NE(controller, nullptr) << error;
    std::vector<std::string> names;
    for (const AnimatorParameter& p : controller->parameters) {
        EXPECT_EQ(p.type, AnimatorParameterType::Trigger) << p.name;
        names.push_back(p.name);
    }
    // Compares whole lists, so an extra parameter, a missing one or a changed order all fail.
    EXPECT_EQ(names, kTriggers);
    ASSERT_EQ(controller->layers.size(), 1u);
    const AnimatorLayer& layer = controller->layers.front();
    // The default state is an index into the layer's states, as is a transition's destination
    // below.
    EXPECT_EQ(layer.states[layer.defaultState].name, "Idle");
    for (const std::string& trigger : kTriggers) {
        // Accepts a transition only when the trigger is its sole condition, since a second
        // condition could hold the pose back after the trigger is set.
        const auto t = std::find_if(
            layer.anyStateTransitions.begin(), layer.anyStateTransitions.end(),
            [&](const AnimatorTransition& tr) {
                return tr.conditions.size() == 1 && tr.conditions[0].parameter == trigger;
            });
        ASSERT_NE(t, layer.anyStateTransitions.end()) << trigger;
        EXPECT_EQ(layer.states[t->destination].name, trigger);
        // Without an exit time the fade can begin at once instead of waiting for the running clip
        // to reach a certain point.
        EXPECT_FALSE(t->hasExitTime) << trigger;
        EXPECT_GE(t->duration, 0.2f) << trigger;
        EXPECT_LE(t->duration, 0.4f) << trigger;
    }
}

// ---- the hand ----

// The hand hierarchy of the generated node list, with its rest rotations.
class DesignSceneHandTest : public DesignSceneClipsTest {
protected:
    DesignSceneHandTest() {
        const std::string file =
            std::string(NA_GENERATED_DIR) + "/Resources/Models/Hand/femaleHand.nodes.xml";
        pugi::xml_document doc;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // read is only recorded here.
        const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
        EXPECT_TRUE(parsed) << file << ": " << parsed.description();
        std::map<std::string, GameObject*> latest; // a parent is the closest earlier namesake
        for (pugi::xml_node n : doc.child("nodes").children("node")) {
            const std::string name = n.attribute("name").value();
            const std::string parent = n.attribute("parent").value();
            Transform* parentTransform = nullptr;
            if (!parent.empty()) {
                // A parent has to be listed before its children, because its object must exist for
                // them to be attached to.
                EXPECT_TRUE(latest.count(parent)) << name;
                parentTransform = &latest[parent]->transform();
            }
            GameObject* go = GameObject::Create(name, parentTransform);
            // A missing attribute reads as 0, so each node must list all ten numbers; without its
            // scale it would collapse to nothing.
            auto f = [&](const char* a) { return n.attribute(a).as_float(); };
            go->transform().SetLocalPosition({f("px"), f("py"), f("pz")});
            go->transform().SetLocalRotation({f("rx"), f("ry"), f("rz"), f("rw")});
            go->transform().SetLocalScale({f("sx"), f("sy"), f("sz")});
            latest[name] = go;
            nodes[name] = go;
        }
        hand = nodes["3DHand"];
        for (const std::string& name : Joints()) {
            EXPECT_TRUE(nodes.count(name)) << name;
            // The rest pose has to be taken here, before AnimateHand adds an animator that writes
            // to these same joints.
            rest[name] = nodes[name]->transform().localRotation();
        }
        for (const std::string& nail : kFingerNails) {
            // Tip measures in the hand's space, so hand and the whole node tree must be in place
            // before this loop.
            restTips[nail] = Tip(nail);
        }
    }

    // Gives 16 names, the wrist and three joints for each of five fingers, such as IndexFinger2_R.
    static std::vector<std::string> Joints() {
        std::vector<std::string> joints = {"Wrist_R"};
        for (const std::string& f : kFingers) {
            for (const char* phalanx : {"Finger1_R", "Finger2_R", "Finger3_R"}) {
                joints.push_back(f + phalanx);
            }
        }
        return joints;
    }

    Animator& AnimateHand() {
        auto& animator = hand->AddComponent<Animator>();
        std::string error;
        animator.runtimeAnimatorController =
            AnimationFiles::LoadController(kHandController, &error);
        EXPECT_NE(animator.runtimeAnimatorController, nullptr) << error;
        return animator;
    }

    // A nail's position in the hand's own space ("3DHand").
    Vector3 Tip(const std::string& nail) const {
        // Working in the hand's own space keeps the pose limits independent of where the hand
        // stands in the scene.
        return hand->transform().InverseTransformPoint(nodes.at(nail)->transform().position());
    }
    // How far the index and little fingertips lie apart across the hand.
    float FanWidth() const { return Tip("5PinkyEdgeNAIL_OBJ").x - Tip("2IndexEdgeNAIL_OBJ").x; }
    float RestFanWidth() const {
        return restTips.at("5PinkyEdgeNAIL_OBJ").x - restTips.at("2IndexEdgeNAIL_OBJ").x;
    }

    std::map<std::string, Quaternion> Pose() const {
        std::map<std::string, Quaternion> pose;
        for (const std::string& joint : Joints()) {
            pose[joint] = nodes.at(joint)->transform().localRotation();
        }
        return pose;
    }
    // One angle in degrees about whichever axis the joint turned, so it says how far but not which
    // way. Tests that care about direction read Euler angles or fingertip positions.
    float AngleFromRest(const std::string& joint) const {
        return Quaternion::Angle(rest.at(joint), nodes.at(joint)->transform().localRotation());
    }

    std::map<std::string, GameObject*> nodes;
    std::map<std::string, Quaternion> rest;
    std::map<std::string, Vector3> restTips;
    GameObject* hand = nullptr;
};

TEST_F(DesignSceneHandTest, EveryHandCurveDrivesAJointAtOrBelowFemaleHand) {
    const Transform& femaleHand = nodes.at("femaleHand")->transform();
    std::set<std::pair<std::string, std::string>> idleBindings;
    for (const char* name : {"Idle", "Spread", "Poza1", "Poza2", "Poza3", "Poza4"}) {
        const auto clip = Clip(std::string("Animations/Hand/") + name);
        ASSERT_NE(clip, nullptr);
        std::set<std::pair<std::string, std::string>> bindings;
        for (const CurveBinding& b : clip->curves) {
            // Curve paths start at the object that holds the animator, so renaming a node in the
            // model breaks its curves here first.
            const Transform* target = hand->transform().Find(b.path);
            ASSERT_NE(target, nullptr) << name << ": " << b.path;
            EXPECT_TRUE(target->IsChildOf(femaleHand))
                << name << ": " << b.path << " is above the hand's joints";
            EXPECT_TRUE(PropertyBinding::Get(target->gameObject(), b.type, b.property))
                << name << ": " << b.path << " " << b.property;
            bindings.insert({b.path, b.property});
        }
        // Idle is first in the list, so its channels become the reference for the five pose clips.
        if (idleBindings.empty()) {
            idleBindings = bindings;
        }
        // The same channels in every state, so a cross-fade never leaves one behind.
        EXPECT_EQ(bindings, idleBindings) << name;
    }
}

TEST_F(DesignSceneHandTest, StartsInTheRestPose) {
    Animator& animator = AnimateHand();
    Run(kStep);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    for (const std::string& joint : Joints()) {
        // Idle has hardly advanced after one frame, so its opening keys must match the model's
        // rest rotations, or the hand would jump when the scene starts.
        EXPECT_LT(AngleFromRest(joint), 0.01f) << joint;
    }
}

struct PoseCase {
    const char* trigger;
    float minCurl; // mean move of the four fingertips toward the palm (+z)
    float maxCurl;
    float minFanGain; // extra width between the index and little fingertips
};

TEST_F(DesignSceneHandTest, EachTriggerBendsTheHandIntoItsPoseAndHoldsIt) {
    // A negative fan gain allows narrowing: with -1 the index and little fingertips may come up to
    // one unit closer together.
    const PoseCase cases[] = {
        {"Spread", 0.25f, 0.7f, 0.1f}, // a little wider, the outer joints curled softly
        {"Poza1", 0.3f, 1.2f, -1.0f},  // relaxed curl
        {"Poza2", 0.6f, 1.6f, -1.0f},  // gently curved, deeper than relaxed
        {"Poza3", 1.0f, 2.5f, -1.0f},  // curled, the nails turned to show
        {"Poza4", 0.2f, 1.2f, 0.3f},   // a wide fan
    };
    Animator& animator = AnimateHand();
    Run(0.5f);
    // The cases share one animator, so only Spread is entered from Idle; each later pose starts
    // from the one before it. The order of the table is therefore part of the test.
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.trigger);
        animator.SetTrigger(c.trigger);
        // A second covers the fade and the pose clip, which is at most 0.8 s long.
        Run(1.0f);
        EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(c.trigger));
        EXPECT_FALSE(animator.IsInTransition(0));

        float curl = 0.0f;
        for (const std::string& nail : kFingerNails) {
            const float dz = Tip(nail).z - restTips.at(nail).z;
            // A positive minCurl makes each fingertip move on its own account, so one stiff finger
            // cannot hide behind the mean. A case with zero or less would ask for flat fingertips
            // instead.
            if (c.minCurl > 0.0f) {
                EXPECT_GT(dz, 0.1f) << nail << " moves toward the palm";
            } else {
                EXPECT_NEAR(dz, 0.0f, 0.02f) << nail << " stays flat";
            }
            // Divides while adding, so the sum ends as the mean: moves of 0.2, 0.4, 0.6 and 0.4
            // give 0.4.
            curl += dz / static_cast<float>(kFingerNails.size());
        }
        EXPECT_GE(curl, c.minCurl);
        EXPECT_LE(curl, c.maxCurl);
        EXPECT_GE(FanWidth() - RestFanWidth(), c.minFanGain);

        // A real hand's range: knuckle 35, middle joint 45, end joint 25 degrees; Finger1's
        // spread is a small turn about the bone's normal; a bend toward the back never.
        for (const std::string& f : kFingers) {
            const Transform& knuckle = nodes.at(f + "Finger1_R")->transform();
            const Vector3 euler = knuckle.localEulerAngles();
            EXPECT_LE(euler.x, 35.01f) << f;
            const float restZ = rest.at(f + "Finger1_R").eulerAngles().z;
            // DeltaAngle takes the short way round the circle, so 358 and 4 differ by 6 degrees,
            // where plain subtraction would give 354.
            EXPECT_LE(std::abs(Mathf::DeltaAngle(restZ, euler.z)), 12.0f) << f;
            EXPECT_LE(AngleFromRest(f + "Finger2_R"), 45.01f) << f;
            EXPECT_LE(AngleFromRest(f + "Finger3_R"), 25.01f) << f;
            for (const char* phalanx : {"Finger1_R", "Finger2_R", "Finger3_R"}) {
                const float x = nodes.at(f + phalanx)->transform().localEulerAngles().x;
                // Euler angles run from 0 to 360, so a bend of 10 degrees toward the back reads as
                // 350 and fails, while 30 toward the palm passes.
                EXPECT_LT(x, 90.0f) << f << phalanx << " bends toward the back of the hand";
            }
        }
        EXPECT_LE(AngleFromRest("Wrist_R"), 25.0f);

        // The pose clips do not loop, so the state has to keep the last frame. Two more seconds
        // would show a drift or a return to Idle.
        const auto held = Pose();
        Run(2.0f);
        for (const auto& [joint, rotation] : held) {
            EXPECT_TRUE(
                Quaternion::Approximately(rotation, nodes.at(joint)->transform().localRotation()))
                << joint << " does not hold the pose";
        }
    }
}

TEST_F(DesignSceneHandTest, CrossFadesTurnEveryJointTheShortWay) {
    // A channel blended across the 0/360 seam would swing its joint most of a turn mid-fade.
    std::vector<std::string> from = {"Idle"};
    // Six starting states and five targets, less the five pairs of a pose with itself, make 25
    // fades.
    from.insert(from.end(), kTriggers.begin(), kTriggers.end());
    Animator& animator = AnimateHand();
    for (const std::string& a : from) {
        for (const std::string& b : kTriggers) {
            if (a == b) {
                continue;
            }
            SCOPED_TRACE(a + " -> " + b);
            // Play enters the state directly, without a trigger, so each pair starts from the same
            // settled pose whatever the previous pair left behind.
            animator.Play(a);
            Run(1.0f);
            const auto start = Pose();
            animator.SetTrigger(b);
            std::vector<std::map<std::string, Quaternion>> frames;
            // The frames are stored because the end pose they are measured against is known only
            // after the run.
            Run(1.0f, [&] { frames.push_back(Pose()); });
            EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName(b));
            const auto end = Pose();
            for (const auto& frame : frames) {
                for (const auto& [joint, rotation] : frame) {
                    // On the short way no frame lies further from either end than the ends lie
                    // apart. From 350 to 10 degrees that is 20; blending the bare numbers would
                    // pass through 180, which is 170 from the start, and fail. The half degree
                    // allows for small deviations.
                    const float span = Quaternion::Angle(start.at(joint), end.at(joint));
                    EXPECT_LE(Quaternion::Angle(start.at(joint), rotation), span + 0.5f) << joint;
                    EXPECT_LE(Quaternion::Angle(end.at(joint), rotation), span + 0.5f) << joint;
                }
            }
        }
    }
}

TEST_F(DesignSceneHandTest, ATriggerRepeatedInItsOwnPoseIsUsedUp) {
    // The camera sets "Spread" on every move between fingers; one set while the hand already
    // spreads must not pull it back out of the pose set next.
    Animator& animator = AnimateHand();
    animator.SetTrigger("Spread");
    Run(1.0f);
    const auto spread = Pose();
    animator.SetTrigger("Spread");
    // Looks at each of the 16 frames and not just the last, so a restart of the clip that moves
    // the hand and brings it back is caught too.
    Run(0.25f, [&] {
        for (const auto& [joint, rotation] : spread) {
            EXPECT_LT(Quaternion::Angle(rotation, nodes.at(joint)->transform().localRotation()),
                      0.01f)
                << joint;
        }
    });
    animator.SetTrigger("Poza1");
    // Leaves time after Poza1 is reached for a leftover Spread to take effect, which the state
    // check would then show.
    Run(2.0f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Poza1"));
}

// ---- the clip players ----

TEST_F(DesignSceneClipsTest, LightSweepEndsAtItsRestRotation) {
    GameObject* light = GameObject::Create("Directional light");
    const Quaternion restRotation = Quaternion::Euler(50.0f, -30.0f, 0.0f);
    light->transform().SetLocalRotation(restRotation);
    Animation& animation = Player(*light, {"Animations/Light/LightSweep"});
    float widest = 0.0f;
    const auto track = [&] {
        widest =
            std::max(widest, Quaternion::Angle(restRotation, light->transform().localRotation()));
    };
    // Played on every zoom change: a second play may cut into the first.
    ASSERT_TRUE(animation.Play("svetlo se rotira"));
    // The clip lasts at least 1.2 s, so after 0.7 s the next Play interrupts it partway. The 2 s
    // that follow exceed its longest allowed 1.8 s and let it finish.
    Run(0.7f, track);
    ASSERT_TRUE(animation.Play("svetlo se rotira"));
    Run(2.0f, track);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_GT(widest, 3.0f) << "the light sweeps";
    EXPECT_LT(widest, 25.0f) << "gently";
    // The light must return to its rest rotation even after the cut, or repeated zooming would
    // leave it turned a little further each time.
    EXPECT_LT(Quaternion::Angle(restRotation, light->transform().localRotation()), 0.01f);
}

struct GemCase {
    const char* folder;
    const char* player;   // the object playing the clips
    const char* animated; // path of the object the curves move
};

TEST_F(DesignSceneClipsTest, GemAppearSendsStartEventOncePlayedEitherWay) {
    const GemCase cases[] = {{"Animations/Gems/", "Rhinestone", "Gem"},
                             {"Animations/Rings/", "RingInstanca_0", "Rhinestone"}};
    for (const GemCase& c : cases) {
        SCOPED_TRACE(c.folder);
        GameObject* gem = GameObject::Create(c.player);
        Transform* animated = &gem->transform();
        const Vector3 slotScale(0.27295f, 0.27295f, 0.27295f); // a slot is as wide as its finger
        if (*c.animated != '\0') {
            // The scale goes on the player while the curves move a child, so an appear clip that
            // ends at scale one cannot overwrite the slot's width.
            gem->transform().SetLocalScale(slotScale);
            GameObject::Create("RingWithStone", &gem->transform());
            animated = &GameObject::Create(c.animated, &gem->transform())->transform();
        }
        auto& events = gem->AddComponent<GemEvents>();
        Animation& animation =
            Player(*gem, {std::string(c.folder) + "GemAppear", std::string(c.folder) + "GemIdle"});

        float largest = 0.0f;
        const auto track = [&] { largest = std::max(largest, animated->localScale().x); };
        ASSERT_TRUE(animation.Play("Gem se pojavljuje"));
        // Checked before any frame has run: Play has to apply the first key at once, or the gem
        // would show at full size for a moment.
        EXPECT_EQ(animated->localScale(), Vector3::zero());
        Run(1.0f, track);
        EXPECT_EQ(events.startEvents, 1);
        // At normal speed StartEvent does not start the idle clip, so nothing may be playing once
        // the appear clip ends.
        EXPECT_FALSE(animation.isPlaying());
        EXPECT_EQ(animated->localScale(), Vector3::one());
        EXPECT_GT(largest, 1.02f) << "a small overshoot";
        EXPECT_LT(largest, 1.25f);

        events.startEvents = 0;
        // The speed is set on the player's state for this clip before Play, so the same clip now
        // runs from its end to its start and must still send its event once.
        animation["Gem se pojavljuje"].speed = -1.0f;
        ASSERT_TRUE(animation.Play("Gem se pojavljuje"));
        Run(1.0f);
        EXPECT_EQ(events.startEvents, 1);
        EXPECT_TRUE(animation.IsPlaying("Idle Gems")) << "StartEvent started the shimmer";

        // The shimmer: a few percent above full size, looping.
        float low = 2.0f;
        float high = 0.0f;
        Run(4.0f, [&] {
            low = std::min(low, animated->localScale().x);
            high = std::max(high, animated->localScale().x);
        });
        EXPECT_TRUE(animation.IsPlaying("Idle Gems"));
        EXPECT_GE(low, 1.0f);
        EXPECT_GT(high, 1.01f);
        EXPECT_LE(high, 1.05f);
        if (*c.animated != '\0') {
            EXPECT_EQ(gem->transform().localScale(), slotScale) << "the slot keeps its size";
        }
    }
}

TEST_F(DesignSceneClipsTest, CategoryClipsPlayAWhileAndChangeNothing) {
    GameObject* holder = GameObject::Create("ScriptsHolder");
    // A position away from the origin makes a clip that writes a position, even zero, show up in
    // the checks at the end.
    holder->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    const std::pair<const char*, const char*> clips[] = {
        {"Animations/Categories/Cirkon", "Cirkon kategorija"},
        {"Animations/Categories/Jewels", "jewels kategorija"},
        {"Animations/Categories/Polisher", "Polisher kategorija"},
        {"Animations/Categories/Sticker", "Sticker kategorija"},
    };
    std::vector<std::string> paths;
    for (const auto& [path, name] : clips) {
        paths.push_back(path);
    }
    Animation& animation = Player(*holder, paths);
    LogCapture cap;
    for (const auto& [path, name] : clips) {
        ASSERT_TRUE(animation.Play(name)) << name;
        // The shortest allowed clip is 0.1 s, so it is still playing after one frame of 1/64 s.
        // The next 2 s outlast the longest allowed one.
        Run(kStep);
        EXPECT_TRUE(animation.IsPlaying(name)) << name;
        Run(2.0f);
        EXPECT_FALSE(animation.isPlaying()) << name;
    }
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(holder->transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(holder->transform().localRotation(), Quaternion::identity());
    EXPECT_EQ(holder->transform().localScale(), Vector3::one());
    EXPECT_TRUE(cap.Messages(LogType::Warning).empty());
}

TEST_F(DesignSceneClipsTest, FootCameraIdleOnlyRollsTheCamera) {
    GameObject* rig = GameObject::Create("HolderCamera");
    GameObject* camera = GameObject::Create("SceneCamera", &rig->transform());
    // Where a move left it: looking down at a toe.
    const Quaternion aimed = Quaternion::LookRotation({0.3f, -0.6f, 1.0f});
    camera->transform().SetLocalRotation(aimed);
    const Vector3 view = camera->transform().forward();
    Animation& animation = Player(*camera, {"Animations/Foot/CameraIdle"});
    ASSERT_TRUE(animation.Play("Kamera idle"));
    float roll = 0.0f;
    Run(9.0f, [&] {
        // A roll about the viewing axis leaves forward unchanged. The limit lets the view stray by
        // about a quarter of a degree, less than the smallest roll accepted below.
        EXPECT_GT(Vector3::Dot(view, camera->transform().forward()), 0.99999f);
        roll = std::max(roll, Quaternion::Angle(aimed, camera->transform().localRotation()));
    });
    EXPECT_TRUE(animation.IsPlaying("Kamera idle")) << "it loops";
    EXPECT_GT(roll, 0.3f);
    EXPECT_LT(roll, 2.0f);
    animation.Stop();
    // Stop may leave the camera slightly rolled, so the comparison is with this rotation and not
    // with aimed. What matters is that later frames no longer write to it.
    const Quaternion stopped = camera->transform().localRotation();
    Run(0.5f);
    EXPECT_EQ(camera->transform().localRotation(), stopped) << "a camera move stops it";
}

} // namespace
