/*
 * Checks that a reference to an object reads as null once that object is destroyed, where a raw
 * pointer would dangle. Destroy leaves the object usable until the end of the frame or until a
 * given time, while DestroyImmediate ends it within the call. Destroying an object takes its
 * components and its children along. The tests therefore keep references beside the raw pointers
 * and look only at the references afterwards.
 */
#include "platform/scene/ObjectRef.h"

#include "SceneTestSupport.h"

#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

// References can be declared before their types exist, as the game's registry of managers does.
struct Registry {
    // The word class declares the type on the spot, in the enclosing global namespace. An
    // ObjectRef member must therefore compile while its type is still incomplete.
    ObjectRef<class LaterManager> manager;
};

// Must stay outside the anonymous namespace: Registry names the global LaterManager, and a class
// of that name inside would be a different type.
class LaterManager : public Behaviour {};

namespace {

class Marker : public Behaviour {};

// Destroys its parent at once from OnDestroy, freeing itself on the way.
class ParentKiller : public Behaviour {
protected:
    // Needs an object with a parent. The parent's destruction includes this object, so it is torn
    // down again while its own OnDestroy is still running.
    void OnDestroy() override { Object::DestroyImmediate(&transform().parent()->gameObject()); }
};

using ObjectRefTest = SceneTest;

TEST_F(ObjectRefTest, DeclaredBeforeItsTypeAndBoundLater) {
    Registry registry;
    EXPECT_FALSE(registry.manager);
    EXPECT_TRUE(registry.manager == nullptr);
    GameObject* go = GameObject::Create("Holder");
    LaterManager& manager = go->AddComponent<LaterManager>();
    registry.manager = &manager;
    EXPECT_EQ(registry.manager.get(), &manager);
    EXPECT_TRUE(registry.manager == &manager);
    EXPECT_TRUE(registry.manager != nullptr);
}

TEST_F(ObjectRefTest, ComparesWithRefsPointersAndNull) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    ObjectRef<GameObject> refA(a);
    EXPECT_TRUE(refA == ObjectRef<GameObject>(a));
    EXPECT_TRUE(refA != ObjectRef<GameObject>(b));
    EXPECT_TRUE(refA == a);
    EXPECT_TRUE(a == refA);
    EXPECT_TRUE(refA != b);
    EXPECT_TRUE(ObjectRef<GameObject>() == nullptr);
    EXPECT_TRUE(nullptr == ObjectRef<GameObject>());
    // A reference to a derived type converts to one of its base, as a raw pointer does.
    ObjectRef<Component> asComponent = ObjectRef<Transform>(&a->transform());
    EXPECT_EQ(asComponent.get(), &a->transform());
}

TEST_F(ObjectRefTest, DestroyedObjectStaysUntilTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("Doomed");
    ObjectRef<GameObject> ref(go);
    Object::Destroy(go);
    EXPECT_EQ(ref.get(), go) << "a destroy takes effect at the end of the frame";
    EXPECT_EQ(GameObject::Find("Doomed"), go);
    runtime.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
    EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(ObjectRefTest, DestroyRequestedDuringAFrameTakesEffectAtItsEnd) {
    GameObject* doomed = GameObject::Create("Doomed");
    ObjectRef<GameObject> ref(doomed);
    bool seenAfterDestroy = false;
    Recorder& killer = GameObject::Create("Killer")->AddComponent<Recorder>();
    // Captures ref and the flag by reference; both live until the test ends, longer than the
    // single step that calls this.
    killer.onUpdate = [&](Recorder&) {
        Object::Destroy(ref.get());
        seenAfterDestroy = static_cast<bool>(ref);
    };
    // The hook runs inside Step, ahead of the pending destroys, so the doomed object can still be
    // drawn in its last frame.
    runtime.SetRenderHook([&] { EXPECT_TRUE(ref) << "still there while the frame renders"; });
    runtime.Step();
    EXPECT_TRUE(seenAfterDestroy);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectRefTest, DestroyingAParentTakesItsChildren) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    GameObject* grandchild = GameObject::Create("Grandchild", &child->transform());
    ObjectRef<GameObject> childRef(child);
    ObjectRef<Transform> grandchildTransform(&grandchild->transform());
    // Two levels below the destroyed object, this shows that components of nested children end as
    // well.
    ObjectRef<Marker> grandchildMarker(&grandchild->AddComponent<Marker>());
    Object::Destroy(parent);
    runtime.Step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandchildTransform);
    EXPECT_FALSE(grandchildMarker);
}

TEST_F(ObjectRefTest, DestroyingAnAncestorFromOnDestroyIsSafe) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", &parent->transform());
    // ParentKiller is added before Marker, so the parent dies while a later component of the same
    // child is still there. The reference after shows that this one ends too.
    child->AddComponent<ParentKiller>();
    ObjectRef<Marker> after(&child->AddComponent<Marker>());
    ObjectRef<GameObject> parentRef(parent);
    // The request names only the child; the parent goes through ParentKiller during the step. The
    // nested destroy meets a child that is already being destroyed and must not free it twice.
    Object::Destroy(child);
    runtime.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(after);
    EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(ObjectRefTest, DestroyingAComponentLeavesItsGameObject) {
    GameObject* go = GameObject::Create("Keeper");
    ObjectRef<Marker> marker(&go->AddComponent<Marker>());
    ObjectRef<GameObject> goRef(go);
    Object::Destroy(marker.get());
    EXPECT_TRUE(marker);
    runtime.Step();
    EXPECT_FALSE(marker);
    ASSERT_TRUE(goRef);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(go->componentCount(), 1u) << "only the Transform is left";
}

TEST_F(ObjectRefTest, DestroyImmediateEndsTheObjectAtOnce) {
    GameObject* go = GameObject::Create("Now");
    ObjectRef<GameObject> ref(go);
    Object::DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(ObjectRefTest, DelayedDestroyWaitsForItsTime) {
    // Two steps of 0.5 s reach the delay of 1.0 s exactly. After the first one the object must
    // still exist.
    runtime.SetFixedDeltaTime(0.5f);
    ObjectRef<GameObject> ref(GameObject::Create("Later"));
    Object::Destroy(ref.get(), 1.0f);
    runtime.Step(); // t = 0.5
    EXPECT_TRUE(ref);
    runtime.Step(); // t = 1.0
    EXPECT_FALSE(ref);
}

TEST_F(ObjectRefTest, DereferencingADeadReferenceThrows) {
    ObjectRef<GameObject> ref(GameObject::Create("Gone"));
    Object::DestroyImmediate(ref.get());
    // Both -> and * check the reference first and throw, so a dead object is never touched. The
    // test for null above them does not throw.
    EXPECT_THROW(ref->SetActive(false), MissingReferenceException);
    EXPECT_THROW((void)*ref, MissingReferenceException);
}

TEST_F(ObjectRefTest, TheTransformCannotBeDestroyedAlone) {
    LogCapture capture;
    GameObject* go = GameObject::Create("Solid");
    ObjectRef<Transform> transform(&go->transform());
    // A GameObject always keeps a Transform, so the request is refused with an error and nothing
    // is destroyed.
    Object::DestroyImmediate(&go->transform());
    EXPECT_TRUE(transform);
    EXPECT_TRUE(capture.Contains(LogType::Error,
                                 "Can't destroy the Transform of 'Solid'; destroy the GameObject "
                                 "instead"));
}

} // namespace
