/*
 * Checks how objects are found by name, path and tag, how components are looked up on an object,
 * its children and its parents, and how active state, layers and a replaced Transform behave.
 * Lookup results are stored per object, so several tests ask first, change the component list and
 * ask again. The fixture supplies a runtime with an active scene; the last test does without it,
 * because it needs to start with no runtime at all.
 */
#include "platform/scene/GameObject.h"

#include "SceneTestSupport.h"

#include "platform/log/Debug.h"
#include "platform/scene/LayerMask.h"

#include <gtest/gtest.h>

namespace {

// An empty base, a subclass and an unrelated type are enough to show that a lookup for Part also
// accepts SpecialPart but not Other.
class Part : public Behaviour {};
class SpecialPart : public Part {};
class Other : public Behaviour {};
// An interface beside the component base: its pointer differs from the component's.
class IPing {
public:
    virtual ~IPing() = default;
    virtual int Ping() const = 0;
};
class Pinger : public Behaviour, public IPing {
public:
    int Ping() const override { return 7; }
};
// Looks up a Part on its own object when it wakes, and may add one then.
class PartSeeker : public Behaviour {
public:
    // Static, because Awake runs inside AddComponent and leaves no moment to set a field on the
    // new instance. It outlives the test, so whoever sets it must reset it.
    static inline bool addOnAwake = false;
    Part* seenOnAwake = nullptr;

protected:
    void Awake() override {
        // The lookup comes before the add on purpose: its miss is stored first, and the Part added
        // next must replace that stored result.
        seenOnAwake = GetComponent<Part>();
        if (addOnAwake) {
            gameObject().AddComponent<Part>();
        }
    }
};

// A Transform subclass, as the UI's rect transform is.
class WideTransform : public Transform {
public:
    float width = 0.0f;
};

using GameObjectTest = SceneTest;

TEST_F(GameObjectTest, FindByNameAndPathInHierarchyOrder) {
    GameObject* holder = GameObject::Create("HolderCamera");
    GameObject* camera = GameObject::Create("SceneCamera", &holder->transform());
    GameObject* firstNail = GameObject::Create("Nail", &camera->transform());
    GameObject* laterRoot = GameObject::Create("Nail");
    Scene& second = runtime.CreateScene("Second", 1);
    // New objects go into the active scene, so "Only here" lands in the second one. The searches
    // below must cover both scenes.
    runtime.SetActiveScene(second);
    GameObject* otherScene = GameObject::Create("Only here");

    EXPECT_EQ(GameObject::Find("HolderCamera/SceneCamera"), camera);
    EXPECT_EQ(GameObject::Find("SceneCamera/Nail"), firstNail) << "a path may start anywhere";
    EXPECT_EQ(GameObject::Find("/SceneCamera/Nail"), nullptr) << "a leading / starts at a root";
    EXPECT_EQ(GameObject::Find("/HolderCamera/SceneCamera"), camera);
    EXPECT_EQ(GameObject::Find("Nail"), firstNail) << "depth first: the child before a later root";
    EXPECT_EQ(GameObject::Find("Only here"), otherScene);
    EXPECT_EQ(GameObject::Find("Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("HolderCamera/Missing"), nullptr);

    firstNail->SetActive(false);
    EXPECT_EQ(GameObject::Find("Nail"), laterRoot) << "inactive objects are skipped";
    EXPECT_EQ(GameObject::Find("SceneCamera/Nail"), nullptr);
    // SceneCamera's own flag stays on here; the search goes by the state of the whole parent
    // chain.
    holder->SetActive(false);
    EXPECT_EQ(GameObject::Find("SceneCamera"), nullptr) << "a child of an inactive parent too";
}

TEST_F(GameObjectTest, FindWithTagAndCompareTag) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->tag = "Player";
    EXPECT_TRUE(a->CompareTag("Untagged"));
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
}

TEST_F(GameObjectTest, GetComponentFamily) {
    GameObject* root = GameObject::Create("Root");
    Part& rootPart = root->AddComponent<Part>();
    SpecialPart& special = root->AddComponent<SpecialPart>();
    GameObject* child = GameObject::Create("Child", &root->transform());
    Other& childOther = child->AddComponent<Other>();
    GameObject* hidden = GameObject::Create("Hidden", &child->transform());
    Part& hiddenPart = hidden->AddComponent<Part>();
    hidden->SetActive(false);

    EXPECT_EQ(root->GetComponent<Part>(), &rootPart) << "first in order, subclasses count";
    EXPECT_EQ(root->GetComponent<Transform>(), &root->transform());
    EXPECT_EQ(root->GetComponent<Other>(), nullptr);
    EXPECT_EQ(root->GetComponents<Part>(), (std::vector<Part*>{&rootPart, &special}));
    // The three are the Transform, rootPart and special.
    EXPECT_EQ(root->GetComponents<Component>().size(), 3u);
    const GameObject& constRoot = *root;
    EXPECT_EQ(constRoot.GetComponent<SpecialPart>(), &special);

    EXPECT_EQ(root->GetComponentInChildren<Other>(), &childOther);
    // The search starts with the object itself, so root's own parts are included. Without the
    // flag, hiddenPart is left out because its object is inactive.
    EXPECT_EQ(root->GetComponentsInChildren<Part>(), (std::vector<Part*>{&rootPart, &special}));
    EXPECT_EQ(root->GetComponentsInChildren<Part>(true),
              (std::vector<Part*>{&rootPart, &special, &hiddenPart}));
    EXPECT_EQ(child->GetComponentInParent<Part>(), &rootPart);
    EXPECT_EQ(childOther.GetComponentInParent<Other>(), &childOther) << "itself first";
    // The walk goes up from Hidden, finds no Part on Child and ends at Root.
    EXPECT_EQ(hidden->GetComponentInParent<Part>(), &rootPart) << "the inactive object is skipped";
    EXPECT_EQ(hidden->GetComponentInParent<Part>(true), &hiddenPart);
}

// Lookups are kept per object; every change of its component list must show in the next one.
TEST_F(GameObjectTest, ComponentLookupsFollowTheComponentList) {
    GameObject* go = GameObject::Create("Go");
    // These misses come first so that empty results are already stored for Part and IPing when the
    // components are added.
    EXPECT_EQ(go->GetComponent<Part>(), nullptr);
    EXPECT_TRUE(go->GetComponents<Part>().empty());
    EXPECT_EQ(go->GetComponent<IPing>(), nullptr);

    SpecialPart& special = go->AddComponent<SpecialPart>();
    EXPECT_EQ(go->GetComponent<Part>(), &special) << "an added subclass, after a missed lookup";
    Pinger& pinger = go->AddComponent<Pinger>();
    IPing* ping = go->GetComponent<IPing>();
    // The static_cast moves the pointer to the IPing part of the object. A lookup that returned
    // the component's plain address as an IPing would fail here, and calling Ping through it would
    // be undefined.
    ASSERT_EQ(ping, static_cast<IPing*>(&pinger)) << "the interface's own address";
    EXPECT_EQ(ping->Ping(), 7);
    Part& plain = go->AddComponent<Part>();
    EXPECT_EQ(go->GetComponents<Part>(), (std::vector<Part*>{&special, &plain}));
    EXPECT_EQ(go->GetComponents<Component>().size(), 4u);
    // The index counts matching components only: special is 0, plain is 1, and the Transform and
    // pinger don't count.
    EXPECT_EQ(go->NthComponent<Part>(1), &plain);
    EXPECT_EQ(go->NthComponent<Part>(2), nullptr);

    Object::DestroyImmediate(&special);
    EXPECT_EQ(go->GetComponent<Part>(), &plain) << "a destroyed component is no longer found";
    EXPECT_EQ(go->GetComponents<Part>(), (std::vector<Part*>{&plain}));
    EXPECT_EQ(go->GetComponent<SpecialPart>(), nullptr);
    EXPECT_EQ(go->NthComponent<Part>(1), nullptr);

    Object::Destroy(&pinger);
    EXPECT_EQ(go->GetComponent<IPing>(), &pinger) << "until the end of the frame";
    // The step carries out the pending destroy, and the stored IPing result must go with it. The
    // Transform and plain remain, hence the 2 below.
    runtime.Step();
    EXPECT_EQ(go->GetComponent<IPing>(), nullptr);
    EXPECT_EQ(go->GetComponents<Component>().size(), 2u);

    Transform* old = go->GetComponent<Transform>();
    WideTransform& wide = go->AddComponent<WideTransform>();
    EXPECT_NE(old, &wide);
    EXPECT_EQ(go->GetComponent<Transform>(), &wide) << "the replacing Transform, not the old one";
    EXPECT_EQ(go->GetComponent<WideTransform>(), &wide);
}

TEST_F(GameObjectTest, ComponentLookupsInsideAwake) {
    GameObject* go = GameObject::Create("Go");
    PartSeeker::addOnAwake = true;
    PartSeeker& seeker = go->AddComponent<PartSeeker>();
    // Awake has already run inside the call above, so the flag can be reset before the second
    // seeker is added.
    PartSeeker::addOnAwake = false;
    EXPECT_EQ(seeker.seenOnAwake, nullptr);
    ASSERT_NE(go->GetComponent<Part>(), nullptr) << "the Part added by Awake after the miss";
    EXPECT_EQ(go->GetComponents<Part>().size(), 1u);

    Part* first = go->GetComponent<Part>();
    PartSeeker& second = go->AddComponent<PartSeeker>();
    // With the flag off, the second seeker adds nothing and finds the Part that the first one
    // added.
    EXPECT_EQ(second.seenOnAwake, first);
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsTheParents) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    parent->SetActive(false);
    // activeSelf is the object's own flag, which a parent never changes; activeInHierarchy also
    // depends on the parents.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(GameObjectTest, LayersAndTheirNames) {
    LogCapture capture;
    GameObject* go = GameObject::Create("Layered");
    go->SetLayer(8);
    EXPECT_EQ(go->layer(), 8);
    // Valid layers are 0 to 31, the bits of a 32-bit mask. A value outside is refused with an
    // error, and the object keeps layer 8.
    go->SetLayer(32);
    EXPECT_EQ(go->layer(), 8);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Layer 32 of 'Layered' is outside 0 ... 31"));

    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Nails"), -1);
    LayerMask::SetLayerName(8, "Nails");
    EXPECT_EQ(LayerMask::NameToLayer("Nails"), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Nails");
    // A number out of range gives an empty name, just as an unknown name gives -1 above.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // Each known name sets the bit of its layer, 1 + 256 = 257 here; "Unknown" adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Nails", "Unknown"}), (1 << 0) | (1 << 8));
}

TEST_F(GameObjectTest, ATransformSubclassReplacesTheTransform) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Panel", &parent->transform());
    GameObject* child = GameObject::Create("Label", &go->transform());
    go->transform().SetLocalPosition({1, 2, 3});
    // Taken before the replacement, so that the test can see the old Transform end without
    // touching a dangling pointer.
    ObjectRef<Transform> old(&go->transform());

    // Adding a Transform subclass replaces the existing Transform instead of adding a second one.
    // The new one must take over the parent, the local pose and the children, and the children
    // must point back to it.
    WideTransform& wide = go->AddComponent<WideTransform>();
    EXPECT_EQ(&go->transform(), &wide);
    EXPECT_FALSE(old) << "the replaced Transform reads as destroyed";
    EXPECT_EQ(wide.parent(), &parent->transform());
    EXPECT_EQ(wide.localPosition(), Vector3(1, 2, 3));
    ASSERT_EQ(wide.childCount(), 1);
    EXPECT_EQ(wide.GetChild(0), &child->transform());
    EXPECT_EQ(child->transform().parent(), &wide);
    EXPECT_EQ(go->GetComponent<WideTransform>(), &wide);
}

TEST_F(GameObjectTest, OnlyOneRuntimeAtATime) {
    EXPECT_EQ(Runtime::Current(), &runtime);
    // The fixture's runtime is still alive, so the constructor itself must throw.
    EXPECT_THROW(Runtime second, std::logic_error);
}

// A plain TEST, because the fixture would already have created a runtime. The three stages are no
// runtime, a runtime without a scene, and a runtime with one. The first scene created becomes
// active by itself, as no call to SetActiveScene is needed here.
TEST(GameObjectWithoutRuntime, CreateNeedsARuntimeWithAnActiveScene) {
    EXPECT_THROW(GameObject::Create("Nowhere"), std::logic_error);
    Runtime runtime;
    EXPECT_THROW(GameObject::Create("Nowhere"), std::logic_error);
    runtime.CreateScene("First", 0);
    EXPECT_NE(GameObject::Create("Somewhere"), nullptr);
}

} // namespace
