#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"

#include <span>
#include <string>
#include <string_view>

class Animator;
class Button;

// A story character: a bone figure whose animator has a base layer and the layers "Talk" and
// "HandInPocket". Talking and the pocket pose blend their layer in and out smoothly; outfits
// switch the accessories under "SPRITE_MESHES"; SetXPosition puts the figure at the screen edge
// that suits the screen's proportions ("Me" on the left, everyone else on the right).
class ActorControl : public Behaviour {
public:
    static constexpr std::string_view kBlendIn = "ChangeSingleWeightSmoothON";
    static constexpr std::string_view kBlendOut = "ChangeSingleWeightSmoothOFF";
    static constexpr std::string_view kHelmetPath =
        "BONE_Hips/BONE_Spine_1/BONE_Spine_2/BONE_Spine_3/BONE_Neck/BONE_Head/SPRITE_Pellki_Slem";
    // The outfits the test buttons step through, and the one that wears the second necklace.
    static constexpr std::string_view kClothes[] = {
        "Casual", "Office", "Sport", "SpringCasualNew", "Naked", "Elegant", "SpringCasual"};
    // The pocket pose blends in over about a second: slower than talking, as a change of
    // stance is.
    static constexpr float kHandInPocketSpeed = 2.0f;
    static constexpr float kTalkSpeed = 4.0f;

    bool isMan = false;
    bool isTalk = false;
    // The actor the test buttons show now.
    static inline ObjectRef<ActorControl> tempTestActor;

    void Talk(bool isOn);
    void HandInPocket();
    void SetClothes(const std::string& clothesNames);
    void SetRealClothesActorMe(const std::string& type) { SetClothes(type); }
    void SetPellHelmet(const std::string& onOff);
    // Weights stay within 0 ... 1; an unknown layer logs and reads 0.
    void SetEmoLayer(const std::string& layerName, float w);
    float GetEmoLayer(std::string_view layerName);
    void SetXPosition();
    void ResetLocalPosition();

    void SetTestActor();
    void RefreshTalk();
    void TestTalk(Button* b);
    void SetTestClothes(Button* b);

    // Accepted and ignored: the figures have no emotions, hair or eye colours of their own.
    void ChangeEmotion(const std::string&) {}
    void SetTriggerAfter() {}
    void SetClothesPart(const std::string&, int) {}
    void RandomHairColor() {}
    void SetEyeColor(const std::string&) {}
    void SetMeBowWepon(const std::string&) {}
    void SetTestEmo(Button*) {}

    // The position of type among names; the count of names (with an error line) if absent.
    static int GetEnumType(std::string_view type, std::span<const std::string_view> names);
    // How far along the way from a square screen to one 2.0556 times as wide as high the
    // screen is (unclamped), and the edge distance that gives: 3.2 ... 7.
    static float WideShare(float width, float height);
    static float EdgeX(float width, float height);

    const std::string& singleLayer() const { return singleLayer_; }
    float singleLayerSpeed() const { return singleLayerSpeed_; }
    Vector3 startPosition() const { return startPosition_; }

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<ActorControl>& r);

protected:
    void Awake() override;

private:
    void StartBlend(bool in);
    Task ChangeSingleWeightSmoothON();
    Task ChangeSingleWeightSmoothOFF();
    void SetLayerWeight(int layer, float w);

    ObjectRef<Animator> anim_;
    Vector3 startPosition_;
    std::string singleLayer_ = "none";
    float singleLayerSpeed_ = 1.0f;
};
