/*
 * Checks how a tree of transforms turns local position, rotation and scale into world values and
 * back, and what changing the tree does to both. Tests build small hierarchies with Make, set
 * values on one side of the conversion and compare the other side with numbers worked out by hand.
 * Root counts of the scene from the SceneTest base are compared exactly, so an extra parentless
 * object in a test changes them.
 */
#include "platform/scene/Transform.h"

#include "SceneTestSupport.h"

#include "platform/log/Debug.h"

#include <gtest/gtest.h>

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 expected, Vector3 actual) {
    EXPECT_NEAR(expected.x, actual.x, kEps);
    EXPECT_NEAR(expected.y, actual.y, kEps);
    EXPECT_NEAR(expected.z, actual.z, kEps);
}

void ExpectSameRotation(Quaternion expected, Quaternion actual) {
    EXPECT_TRUE(Quaternion::Approximately(expected, actual, kEps))
        << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ", "
        << expected.w << ") got (" << actual.x << ", " << actual.y << ", " << actual.z << ", "
        << actual.w << ")";
}

std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (int i = 0; i < t.childCount(); ++i) {
        names.push_back(t.GetChild(i)->gameObject().name);
    }
    return names;
}

class TransformTest : public SceneTest {
protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
};

TEST_F(TransformTest, NestedWorldPlacement) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("Child", &parent);
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalRotation(Quaternion::Euler(0, 90, 0));

    // Local +z under a 90 degree turn about y points along world +x; the parent's scale doubles it.
    ExpectNear({3, 2, 3}, child.position());
    ExpectSameRotation(Quaternion::Euler(0, 180, 0), child.rotation());
    ExpectNear({0, 0, -1}, child.forward());
    ExpectNear({2, 2, 2}, child.lossyScale());
    // Two world units along the child's forward are one local unit under the parent's scale.
    ExpectNear({0, 0, 1}, child.InverseTransformPoint(child.position() + Vector3(0, 0, -2)));
    ExpectNear(child.position(), child.TransformPoint({0, 0, 0}));
}

TEST_F(TransformTest, SettingWorldValuesUnderAParent) {
    Transform& parent = Make("Parent");
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Transform& child = Make("Child", &parent);
    // World setters have to undo the parent: (5, 1, 0) minus its position is (0, 1, 0), and
    // turning that back by 90 degrees about z gives the local (1, 0, 0).
    child.SetPosition({5, 1, 0});
    child.SetRotation(Quaternion::identity());
    ExpectNear({5, 1, 0}, child.position());
    ExpectNear({1, 0, 0}, child.localPosition()); // world up is the turned parent's local +x
    ExpectSameRotation(Quaternion::identity(), child.rotation());
    ExpectSameRotation(Quaternion::Euler(0, 0, -90), child.localRotation());
}

TEST_F(TransformTest, SetParentKeepsOrDropsTheWorldPlacement) {
    Transform& holder = Make("Holder");
    holder.SetLocalPosition({10, 0, 0});
    holder.SetLocalRotation(Quaternion::Euler(0, 90, 0));
    holder.SetLocalScale({2, 2, 2});

    Transform& kept = Make("Kept");
    kept.SetLocalPosition({1, 2, 3});
    kept.SetLocalRotation(Quaternion::Euler(10, 20, 30));
    kept.SetParent(&holder); // world placement stays
    ExpectNear({1, 2, 3}, kept.position());
    ExpectSameRotation(Quaternion::Euler(10, 20, 30), kept.rotation());
    ExpectNear({1, 1, 1}, kept.lossyScale());
    // Keeping world scale 1 under a holder of scale 2 takes a local scale of 1 / 2.
    ExpectNear({0.5f, 0.5f, 0.5f}, kept.localScale());

    Transform& moved = Make("Moved");
    moved.SetLocalPosition({1, 2, 3});
    moved.SetParent(&holder, false); // local values stay
    ExpectNear({1, 2, 3}, moved.localPosition());
    // Worked out: scaled to (2, 4, 6), turned about y to (6, 4, -2), moved by 10 to (16, 4, -2).
    ExpectNear(holder.TransformPoint({1, 2, 3}), moved.position());

    EXPECT_EQ(kept.parent(), &holder);
    EXPECT_EQ(ChildNames(holder), (std::vector<std::string>{"Kept", "Moved"}));
    EXPECT_EQ(scene.rootCount(), 1);

    // Without the second argument the world placement is kept, so leaving the holder does not move
    // the object.
    kept.SetParent(nullptr);
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_EQ(scene.rootCount(), 2);
    ExpectNear({1, 2, 3}, kept.position());
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    LogCapture capture;
    Transform& a = Make("A");
    Transform& b = Make("B", &a);
    // B already hangs below A, so carrying this out would close a loop with no root. The call must
    // leave both links as they were and report an error.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(capture.Contains(LogType::Error,
                                 "Can't make 'B' the parent of 'A': it is one of its descendants"));
}

TEST_F(TransformTest, RotateAboutOwnAndWorldAxes) {
    Transform& parent = Make("Parent");
    parent.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Transform& t = Make("T", &parent);

    t.Rotate({0, 90, 0}); // own y, which the parent has turned onto world -x
    ExpectSameRotation(Quaternion::Euler(0, 90, 0), t.localRotation());
    // World rotation is parent times local, in that order; swapped, the turn would be about
    // another axis.
    ExpectSameRotation(Quaternion::Euler(0, 0, 90) * Quaternion::Euler(0, 90, 0), t.rotation());

    // Resets the world rotation, not the local one: locally this leaves -90 about z, so the
    // world-axis turn below is tried under a parent that is still turned.
    t.SetRotation(Quaternion::identity());
    t.Rotate({0, 90, 0}, Space::World);
    ExpectSameRotation(Quaternion::Euler(0, 90, 0), t.rotation());

    t.SetRotation(Quaternion::identity());
    t.Rotate(Vector3::forward(), 45.0f); // own z
    ExpectSameRotation(Quaternion::Euler(0, 0, 45), t.rotation());

    t.SetPosition({1, 0, 0});
    t.SetRotation(Quaternion::identity());
    // Orbiting moves and turns: the position swings from +x to -z about the origin, and the
    // object's own rotation takes on the same 90 degrees.
    t.RotateAround(Vector3::zero(), Vector3::up(), 90.0f);
    ExpectNear({0, 0, -1}, t.position());
    ExpectSameRotation(Quaternion::Euler(0, 90, 0), t.rotation());
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 euler;
    };
    // Angles are compared as plain numbers, so -90 would not match 270 although it is the same
    // turn; the cases use values from 0 up to 360. The x angles stay clear of 90, where y and z
    // turn about the same axis.
    const Case cases[] = {{{30, 45, 60}}, {{0, 270, 0}}, {{350, 10, 180}}, {{80, 200, 5}}};
    Transform& parent = Make("Parent");
    // A turned parent makes local and world angles differ, so a getter that mixes them up fails.
    parent.SetLocalEulerAngles({0, 90, 0});
    Transform& t = Make("T", &parent);
    for (const Case& c : cases) {
        t.SetLocalEulerAngles(c.euler);
        ExpectNear(c.euler, t.localEulerAngles());
        t.SetEulerAngles(c.euler);
        ExpectNear(c.euler, t.eulerAngles());
    }
}

TEST_F(TransformTest, TranslateAndLookAt) {
    Transform& t = Make("T");
    t.SetRotation(Quaternion::Euler(0, 90, 0));
    t.Translate({0, 0, 2}); // own forward is world +x
    ExpectNear({2, 0, 0}, t.position());
    t.Translate({0, 0, 2}, Space::World);
    ExpectNear({2, 0, 2}, t.position());

    t.LookAt(Vector3(2, 0, 10));
    ExpectNear({0, 0, 1}, t.forward());
    t.SetForward({1, 0, 0});
    ExpectNear({1, 0, 0}, t.forward());
    ExpectNear({0, 1, 0}, t.up());
}

TEST_F(TransformTest, DirectionsIgnoreScaleVectorsDoNot) {
    Transform& t = Make("T");
    t.SetLocalPosition({4, 4, 4});
    // Three different factors and no rotation let each result show which parts were applied: scale
    // alone gives (2, 3, 4), scale plus position (6, 7, 8).
    t.SetLocalScale({2, 3, 4});
    ExpectNear({1, 0, 0}, t.TransformDirection({1, 0, 0}));
    ExpectNear({2, 3, 4}, t.TransformVector({1, 1, 1}));
    ExpectNear({1, 1, 1}, t.InverseTransformVector({2, 3, 4}));
    ExpectNear({6, 7, 8}, t.TransformPoint({1, 1, 1}));
    ExpectNear({1, 1, 1}, t.worldToLocalMatrix().MultiplyPoint3x4({6, 7, 8}));
}

TEST_F(TransformTest, SiblingOrder) {
    Transform& parent = Make("Parent");
    for (const char* name : {"A", "B", "C", "D"}) {
        Make(name, &parent);
    }
    Transform& c = *parent.Find("C");
    EXPECT_EQ(c.GetSiblingIndex(), 2);
    c.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"C", "A", "B", "D"}));
    // The index counts after C has been taken out: A, B, D with C put in at 2 gives A, B, C, D.
    c.SetSiblingIndex(2);
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"A", "B", "C", "D"}));
    parent.GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"B", "C", "D", "A"}));
    c.SetSiblingIndex(99); // clamped
    EXPECT_EQ(ChildNames(parent), (std::vector<std::string>{"B", "D", "A", "C"}));
    // Four children make 0 to 3 valid; unlike the setter above, GetChild throws instead of
    // clamping.
    EXPECT_THROW(parent.GetChild(4), std::out_of_range);

    // Without another root Parent would be last already, and the call would prove nothing.
    Make("Second root");
    parent.SetAsLastSibling();
    EXPECT_EQ(scene.GetRootGameObjects().back()->name, "Parent");
}

TEST_F(TransformTest, FindByNameAndPathIncludingInactiveChildren) {
    Transform& root = Make("Root");
    Transform& first = Make("Arm", &root);
    Make("Hand", &root);
    Transform& second = Make("Arm", &root);
    Transform& nail = Make("Nail", &second);
    first.gameObject().SetActive(false);
    second.gameObject().SetActive(false);

    EXPECT_EQ(root.Find("Arm"), &first);
    EXPECT_EQ(root.Find("Arm/Nail"), &nail) << "the path goes on through the second Arm";
    EXPECT_EQ(root.Find("Nail"), nullptr) << "only children, not all descendants";
    EXPECT_EQ(root.Find("Arm/Toe"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDisablesTheBehaviours) {
    Transform& hidden = Make("Hidden");
    hidden.gameObject().SetActive(false);
    GameObject* go = GameObject::Create("Mover");
    Recorder& recorder = go->AddComponent<Recorder>();
    EXPECT_TRUE(recorder.isActiveAndEnabled());
    go->transform().SetParent(&hidden);
    EXPECT_FALSE(go->activeInHierarchy());
    EXPECT_FALSE(recorder.isActiveAndEnabled());
    // Coming back out restores the behaviour, so the inactive parent must not have changed the
    // object's own active flag or the component's enabled flag.
    go->transform().SetParent(nullptr);
    EXPECT_TRUE(recorder.isActiveAndEnabled());
}

} // namespace
