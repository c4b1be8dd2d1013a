/*
 * Checks that instantiating an object copies its whole tree, pointing references within the tree
 * at the copies and keeping references to objects outside it. Decoration has a field of each kind
 * under test, and Slot adds values nested in a list. The fixture builds one source tree with
 * fields unlike their defaults, and each test clones the tree or a part of it. Only what Fields
 * visits is carried over, and that happens before Awake runs on the copy.
 */
#include "platform/scene/ObjectCloner.h"

#include "SceneTestSupport.h"

#include "platform/scene/FieldVisitor.h"

#include <gtest/gtest.h>

namespace {

enum class Finish { Regular, Glitter };

// A plain struct, not a component. Its own Fields lets the visitor go into each list element, so a
// reference inside a slot is remapped too.
struct Slot {
    std::string label;
    ObjectRef<GameObject> target;
    void Fields(FieldVisitor& v) {
        v.Field("label", label);
        v.Field("target", target);
    }
};

class Decoration : public Behaviour {
public:
    int count = 0;
    float size = 1.0f;
    Finish finish = Finish::Regular;
    Color tint;
    ObjectRef<GameObject> holder;  // inside the copied tree
    ObjectRef<Transform> anchor;   // outside it
    ObjectRef<Decoration> sibling; // a component inside the tree
    std::vector<ObjectRef<GameObject>> parts;
    std::vector<Slot> slots;
    // vector<bool> packs its elements and hands out proxies instead of bool references, so it
    // can't be visited like other vectors and is tested separately.
    std::vector<bool> flags;
    AnimationCurve fade;
    int notVisited = 0; // not a field: a copy starts from the default

    // Not visited, so a copy counts from 0 whatever the original has reached.
    int awakeCount = 0;

    void Fields(FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("size", size);
        v.Field("finish", finish);
        v.Field("tint", tint);
        v.Field("holder", holder);
        v.Field("anchor", anchor);
        v.Field("sibling", sibling);
        v.Field("parts", parts);
        v.Field("slots", slots);
        v.Field("flags", flags);
        v.Field("fade", fade);
    }

protected:
    void Awake() override {
        ++awakeCount;
        // Awake may run only once, so it has to note at that moment whether the reference was
        // already filled in.
        seenHolderInAwake = static_cast<bool>(holder);
    }

public:
    bool seenHolderInAwake = false;
};

class ObjectClonerTest : public SceneTest {
protected:
    // Sticker
    //   Image (Decoration -> Sticker/Gem, anchor outside, list of parts)
    //   Gem (inactive, Decoration)
    ObjectClonerTest() {
        anchor = GameObject::Create("Anchor");
        sticker = GameObject::Create("Sticker");
        sticker->transform().SetLocalPosition({1, 2, 3});
        sticker->layer(); // default layer
        sticker->SetLayer(8);
        sticker->tag = "Decor";
        // Image is created before Gem, which makes them children 0 and 1; the tests rely on this
        // order.
        image = GameObject::Create("Image", &sticker->transform());
        gem = GameObject::Create("Gem", &sticker->transform());
        // Switched off before the component is added, so Awake does not run on the original Gem
        // either.
        gem->SetActive(false);
        Decoration& gemDeco = gem->AddComponent<Decoration>();
        deco = &image->AddComponent<Decoration>();
        deco->count = 5;
        deco->size = 2.5f;
        deco->finish = Finish::Glitter;
        deco->tint = Color(1, 0, 0.5f, 1);
        deco->holder = sticker;
        deco->anchor = &anchor->transform();
        deco->sibling = &gemDeco;
        // One entry inside the tree, one outside and one null, since each must come out
        // differently: remapped, kept and still null.
        deco->parts = {gem, anchor, nullptr};
        deco->slots = {{"inner", image}, {"outer", anchor}};
        deco->flags = {true, false, true};
        deco->fade = AnimationCurve{{0, 1, 0, -2}, {0.5f, 0.25f, 3, 0}};
        // Differs from the default 0, so a copy that wrongly carried it over would show 9.
        deco->notVisited = 9;
        deco->SetEnabled(false);
    }

    GameObject* anchor;
    GameObject* sticker;
    GameObject* image;
    GameObject* gem;
    Decoration* deco;
};

TEST_F(ObjectClonerTest, DeepCopyRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* copy = Object::Instantiate(*sticker);
    ASSERT_NE(copy, nullptr);
    // Only the root of the copy gets the suffix; the children keep their names, which lets other
    // tests find them by name.
    EXPECT_EQ(copy->name, "Sticker(Clone)");
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_EQ(copy->tag, "Decor");
    EXPECT_EQ(copy->scene(), &scene);
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
    ASSERT_EQ(copy->transform().childCount(), 2);
    GameObject& copyImage = copy->transform().GetChild(0)->gameObject();
    GameObject& copyGem = copy->transform().GetChild(1)->gameObject();
    EXPECT_EQ(copyImage.name, "Image");
    EXPECT_FALSE(copyGem.activeSelf());

    Decoration* d = copyImage.GetComponent<Decoration>();
    ASSERT_NE(d, nullptr);
    // Stops the test if the lookup returned the original, because the checks after it would then
    // pass without proving anything.
    ASSERT_NE(d, deco);
    EXPECT_EQ(d->count, 5);
    EXPECT_EQ(d->size, 2.5f);
    EXPECT_EQ(d->finish, Finish::Glitter);
    EXPECT_EQ(d->tint, Color(1, 0, 0.5f, 1));
    EXPECT_EQ(d->notVisited, 0);
    EXPECT_FALSE(d->enabled());
    EXPECT_TRUE(d->holder == copy) << "inside the tree: the copy";
    EXPECT_TRUE(d->anchor == &anchor->transform()) << "outside the tree: kept";
    EXPECT_TRUE(d->sibling == copyGem.GetComponent<Decoration>());
    ASSERT_EQ(d->parts.size(), 3u);
    EXPECT_TRUE(d->parts[0] == &copyGem);
    EXPECT_TRUE(d->parts[1] == anchor);
    EXPECT_TRUE(d->parts[2] == nullptr);
    ASSERT_EQ(d->slots.size(), 2u);
    EXPECT_EQ(d->slots[0].label, "inner");
    EXPECT_TRUE(d->slots[0].target == &copyImage);
    EXPECT_TRUE(d->slots[1].target == anchor);
    EXPECT_EQ(d->flags, (std::vector<bool>{true, false, true}));

    EXPECT_TRUE(deco->holder == sticker) << "the original is untouched";
}

TEST_F(ObjectClonerTest, CurvesAreCopiedNotShared) {
    GameObject* copy = Object::Instantiate(*sticker);
    Decoration* d = copy->transform().Find("Image")->GetComponent<Decoration>();
    const std::vector<Keyframe> keys = {{0, 1, 0, -2}, {0.5f, 0.25f, 3, 0}};
    EXPECT_EQ(d->fade.keys(), keys);

    // One key is added and one removed on the copy, so key storage shared with the original would
    // show in the comparison below.
    d->fade.AddKey(1, 9);
    d->fade.RemoveKey(0);
    EXPECT_EQ(deco->fade.keys(), keys) << "the original keeps its keys";
}

TEST_F(ObjectClonerTest, AwakeRunsOnTheFinishedCopy) {
    GameObject* copy = Object::Instantiate(*sticker);
    Decoration* d = copy->transform().Find("Image")->GetComponent<Decoration>();
    // The component is copied as disabled and still wakes: Awake depends on the object being
    // active, not on the component being enabled.
    EXPECT_EQ(d->awakeCount, 1);
    EXPECT_TRUE(d->seenHolderInAwake) << "fields are set before Awake";
    Decoration* hidden = copy->transform().Find("Gem")->GetComponent<Decoration>();
    EXPECT_EQ(hidden->awakeCount, 0) << "an inactive copy sleeps like its original";
}

TEST_F(ObjectClonerTest, PlacementUnderAParentOrAtAPose) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    image->transform().SetLocalPosition({0, 1, 0});

    // With a parent given, the local position stays (0, 1, 0), which under the parent at (10, 0,
    // 0) is (10, 1, 0) in the world.
    GameObject* local = Object::Instantiate(*image, &parent->transform());
    EXPECT_EQ(local->transform().parent(), &parent->transform());
    EXPECT_EQ(local->transform().localPosition(), Vector3(0, 1, 0)) << "keeps the local pose";

    // Image sits at (0, 1, 0) under Sticker at (1, 2, 3). A copy without a parent keeps the sum,
    // (1, 3, 3), as its world position.
    GameObject* root = Object::Instantiate(*image);
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(root->transform().position(), Vector3(1, 3, 3)) << "keeps the world pose";

    // The given pose is in world space even with a parent: to stand at (5, 5, 5) under the parent
    // at (10, 0, 0), the local position has to be (-5, 5, 5).
    GameObject* posed = Object::Instantiate(*image, Vector3(5, 5, 5), Quaternion::Euler(0, 90, 0),
                                            &parent->transform());
    EXPECT_EQ(posed->transform().position(), Vector3(5, 5, 5));
    EXPECT_TRUE(
        Quaternion::Approximately(posed->transform().rotation(), Quaternion::Euler(0, 90, 0)));
}

TEST_F(ObjectClonerTest, InstantiatingAComponentReturnsTheCopysComponent) {
    // A component can't be copied alone. Its whole GameObject is cloned, and the call returns the
    // matching component on the clone.
    Decoration* copy = Object::Instantiate(*deco);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, deco);
    EXPECT_EQ(copy->gameObject().name, "Image(Clone)");
    EXPECT_EQ(copy->count, 5);
    // The slot pointed at Image, which is the root of the tree copied here, so it must now point
    // at the clone.
    EXPECT_TRUE(copy->slots[0].target == &copy->gameObject());
}

} // namespace
