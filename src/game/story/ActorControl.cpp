/*
 * Drives a story figure: animator layer weights, outfit accessories, the helmet and the place at
 * the screen edge. Talk and HandInPocket store a layer name and speed, then StartBlend runs a
 * coroutine that moves that layer's weight a little each frame. Since both share the one stored
 * layer and speed, a new request replaces the running blend. The test methods work on a static
 * reference to the actor now shown, and pass its talk state on when another actor takes over.
 */
#include "game/story/ActorControl.h"

#include "platform/anim/Animator.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFileValues.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <utility>

namespace {

// The test buttons' names step through the outfits: "1" ... "6", then round again.
constexpr std::pair<std::string_view, std::string_view> kTestClothes[] = {
    {"1", "Casual"},          {"2", "Office"}, {"3", "Sport"},
    {"4", "SpringCasualNew"}, {"5", "Naked"},  {"6", "Elegant"}};

} // namespace

void ActorControl::Awake() {
    anim_ = gameObject().GetComponent<Animator>();
    // Kept before SetXPosition moves the figure, so that ResetLocalPosition can bring it back to
    // where it began.
    startPosition_ = transform().localPosition();
    Debug::Log("ActorControlStart : " + gameObject().name);
}

void ActorControl::Talk(bool isOn) {
    Debug::Log(std::string("TALK ") + (isOn ? "True" : "False"));
    // Speed and layer are set before StartBlend because the coroutine reads them. isTalk is left
    // untouched; the test methods keep that flag.
    singleLayerSpeed_ = kTalkSpeed;
    singleLayer_ = "Talk";
    StartBlend(isOn);
}

void ActorControl::HandInPocket() {
    if (!isMan) {
        return;
    }
    // The pose has no blend task of its own: it blends in like talking does, only slower.
    singleLayer_ = "HandInPocket";
    singleLayerSpeed_ = kHandInPocketSpeed;
    StopCoroutine("ChangeSingleWeightSmooth");
    StartBlend(true);
}

// Both directions are stopped first, so two blends cannot pull a weight against each other. On an
// inactive object nothing starts and the weight stays as it was.
void ActorControl::StartBlend(bool in) {
    StopCoroutine(kBlendIn);
    StopCoroutine(kBlendOut);
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    if (in) {
        StartCoroutine(std::string(kBlendIn), ChangeSingleWeightSmoothON());
    } else {
        StartCoroutine(std::string(kBlendOut), ChangeSingleWeightSmoothOFF());
    }
}

void ActorControl::SetLayerWeight(int layer, float w) {
    // The clamp matters because the fade-in loop steps up to 1.01 and the fade-out loop down to
    // -0.01.
    anim_->SetLayerWeight(layer, std::clamp(w, 0.0f, 1.0f));
}

Task ActorControl::ChangeSingleWeightSmoothON() {
    // The layer index is looked up once, while the speed is read again each frame.
    const int layer = anim_ ? anim_->GetLayerIndex(singleLayer_) : -1;
    if (layer < 0) {
        Debug::LogWarning("ActorControl: no layer " + singleLayer_ + " on " + gameObject().name);
        co_return;
    }
    // Starting from the present weight lets a blend reverse halfway without a jump. At talk speed
    // 4 the weight rises by 2 per second, so a full blend takes about half a second.
    float w = anim_->GetLayerWeight(layer);
    while (w < 1.01f) {
        SetLayerWeight(layer, w);
        w += Time::deltaTime() * 0.5f * singleLayerSpeed_;
        co_await NextFrame();
    }
    SetLayerWeight(layer, 1.0f);
    co_await NextFrame();
}

Task ActorControl::ChangeSingleWeightSmoothOFF() {
    const int layer = anim_ ? anim_->GetLayerIndex(singleLayer_) : -1;
    if (layer < 0) {
        Debug::LogWarning("ActorControl: no layer " + singleLayer_ + " on " + gameObject().name);
        co_return;
    }
    // Mirrors the fade-in: it falls from the present weight at the same rate, then settles on
    // exactly 0.
    float w = anim_->GetLayerWeight(layer);
    while (w > -0.01f) {
        SetLayerWeight(layer, w);
        w -= Time::deltaTime() * 0.5f * singleLayerSpeed_;
        co_await NextFrame();
    }
    SetLayerWeight(layer, 0.0f);
    co_await NextFrame();
}

// Shows what belongs to the named outfit and hides the other outfits' accessories; children that
// are neither necklaces nor "Outfit_" entries are left alone. A missing necklace is skipped.
void ActorControl::SetClothes(const std::string& clothesNames) {
    Debug::Log("SetClothes: " + clothesNames);
    Transform* meshes = transform().Find("SPRITE_MESHES");
    if (!meshes) {
        Debug::LogWarning("ActorControl: " + gameObject().name + " has no SPRITE_MESHES");
        return;
    }
    // The necklaces belong to two outfits; every "Outfit_<name>" accessory to its own one.
    const auto show = [&](std::string_view child, bool on) {
        if (Transform* t = meshes->Find(child)) {
            t->gameObject().SetActive(on);
        }
    };
    show("Necklace_1", clothesNames == "Sport");
    // The match is exact, so "SpringCasualNew" does not show this necklace.
    show("Necklace_2", clothesNames == "SpringCasual");
    constexpr std::string_view kPrefix = "Outfit_";
    for (int i = 0; i < meshes->childCount(); ++i) {
        GameObject& child = meshes->GetChild(i)->gameObject();
        if (child.name.starts_with(kPrefix)) {
            // For "Sport", "Outfit_Sport" turns on and "Outfit_Office" off. A name without a
            // matching child turns all the prefixed ones off.
            child.SetActive(child.name.substr(kPrefix.size()) == clothesNames);
        }
    }
}

void ActorControl::SetPellHelmet(const std::string& onOff) {
    if (gameObject().name != "Pell") {
        Debug::LogError("Samo Pell moze da nosi Helmet!");
        return;
    }
    Transform* helmet = transform().Find(kHelmetPath);
    if (!helmet) {
        Debug::LogWarning("ActorControl: Pell has no helmet");
        return;
    }
    // Anything but the exact text "On" hides the helmet.
    helmet->gameObject().SetActive(onOff == "On");
}

void ActorControl::SetEmoLayer(const std::string& layerName, float w) {
    const int layer = anim_ ? anim_->GetLayerIndex(layerName) : -1;
    if (layer < 0) {
        Debug::LogWarning("ActorControl: no layer " + layerName + " on " + gameObject().name);
        return;
    }
    // Takes effect at once, without a blend. A blend running on the same layer overwrites it on
    // its next frame, because it carries its own weight.
    SetLayerWeight(layer, w);
}

float ActorControl::GetEmoLayer(std::string_view layerName) {
    const int layer = anim_ ? anim_->GetLayerIndex(layerName) : -1;
    if (layer < 0) {
        Debug::LogWarning("ActorControl: no layer " + std::string(layerName) + " on " +
                          gameObject().name);
        return 0.0f;
    }
    return anim_->GetLayerWeight(layer);
}

float ActorControl::WideShare(float width, float height) {
    // A square screen gives 0. 1920 x 1080 gives 0.7778 / 1.0556 = 0.737, which EdgeX turns into
    // 3.2 + 3.8 * 0.737 = 6.0. The lower bound on height prevents a division by zero.
    return (width / std::max(height, 1.0f) - 1.0f) / 1.0555556f;
}

float ActorControl::EdgeX(float width, float height) {
    return Mathf::Lerp(3.2f, 7.0f, WideShare(width, height));
}

void ActorControl::SetXPosition() {
    const auto width = static_cast<float>(Screen::width());
    const auto height = static_cast<float>(Screen::height());
    Debug::Log("PROCNET " + SceneFileValues::Float(WideShare(width, height)));
    const float x = EdgeX(width, height);
    Vector3 p = transform().localPosition();
    // Only x changes; y and z keep their current values.
    p.x = gameObject().name == "Me" ? -x : x;
    transform().SetLocalPosition(p);
}

void ActorControl::ResetLocalPosition() {
    transform().SetLocalPosition(startPosition_);
}

void ActorControl::SetTestActor() {
    if (ActorControl* shown = tempTestActor.get()) {
        shown->gameObject().SetActive(false);
        // The talk state moves over from the actor shown before, so switching figures does not
        // interrupt the test.
        isTalk = shown->isTalk;
    }
    tempTestActor = this;
    // Activation must come before RefreshTalk, since StartBlend does nothing on an inactive
    // object.
    gameObject().SetActive(true);
    RefreshTalk();
}

void ActorControl::RefreshTalk() {
    if (ActorControl* actor = tempTestActor.get()) {
        actor->Talk(isTalk);
    }
}

void ActorControl::TestTalk(Button* b) {
    ActorControl* actor = tempTestActor.get();
    Image* image = b ? b->GetComponent<Image>() : nullptr;
    if (!actor || !image) {
        Debug::LogWarning("ActorControl: TestTalk needs a test actor and a button with an image");
        return;
    }
    // The button's colour holds the state: any green means this press starts talking and paints it
    // red, and red, having no green, means the next press stops it.
    const bool talk = image->color.g > 0.0f;
    actor->isTalk = talk;
    image->color = talk ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1);
    actor->RefreshTalk();
}

void ActorControl::SetTestClothes(Button* b) {
    if (!b) {
        return;
    }
    GameObject& button = b->gameObject();
    const auto* entry = std::find_if(std::begin(kTestClothes), std::end(kTestClothes),
                                     [&](const auto& e) { return e.first == button.name; });
    if (entry == std::end(kTestClothes)) {
        return;
    }
    const auto index = static_cast<std::size_t>(entry - std::begin(kTestClothes));
    SetClothes(std::string(entry->second));
    // The button's name is the step counter: "1" puts on Casual and becomes "2", while "6" puts on
    // Elegant and wraps to "1".
    button.name = std::string(kTestClothes[(index + 1) % std::size(kTestClothes)].first);
}

int ActorControl::GetEnumType(std::string_view type, std::span<const std::string_view> names) {
    const auto found = std::find(names.begin(), names.end(), type);
    if (found == names.end()) {
        Debug::LogError("GetEnumType : _" + std::string(type) + "_");
    }
    // An absent type gives names.size(), one past the last valid index, so check the result before
    // indexing with it.
    return static_cast<int>(found - names.begin());
}

void ActorControl::Fields(FieldVisitor& visitor) {
    visitor.Field("isMan", isMan);
    visitor.Field("isTalk", isTalk);
}

// These strings are the lookup keys and do not follow a C++ rename. SetEmoLayer, GetEmoLayer and
// SetClothesPart are not in the table.
void ActorControl::RegisterMethods(MethodRegistry<ActorControl>& r) {
    r.Method("Talk", &ActorControl::Talk)
        .Method("HandInPocket", &ActorControl::HandInPocket)
        .Method("SetClothes", &ActorControl::SetClothes)
        .Method("SetRealClothesActorMe", &ActorControl::SetRealClothesActorMe)
        .Method("SetPellHelmet", &ActorControl::SetPellHelmet)
        .Method("SetXPosition", &ActorControl::SetXPosition)
        .Method("ResetLocalPosition", &ActorControl::ResetLocalPosition)
        .Method("SetTestActor", &ActorControl::SetTestActor)
        .Method("RefreshTalk", &ActorControl::RefreshTalk)
        .Method("TestTalk", &ActorControl::TestTalk)
        .Method("SetTestClothes", &ActorControl::SetTestClothes)
        .Method("ChangeEmotion", &ActorControl::ChangeEmotion)
        .Method("SetTriggerAfter", &ActorControl::SetTriggerAfter)
        .Method("RandomHairColor", &ActorControl::RandomHairColor)
        .Method("SetEyeColor", &ActorControl::SetEyeColor)
        .Method("SetMeBowWepon", &ActorControl::SetMeBowWepon)
        .Method("SetTestEmo", &ActorControl::SetTestEmo);
}
