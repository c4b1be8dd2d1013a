/*
 * Checks that callbacks of objects built inside nested ActivationBatch scopes are held back and
 * then released together when the outermost scope ends. Recorder components log the order, and
 * Wired remembers whether its reference was already set when Awake ran.
 */
#include "platform/scene/ActivationBatch.h"

#include "SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

class Wired : public Behaviour {
public:
    ObjectRef<GameObject> target;
    bool targetSetInAwake = false;

protected:
    void Awake() override { targetSetInAwake = static_cast<bool>(target); }
};

using ActivationBatchTest = RecorderTest;

TEST_F(ActivationBatchTest, CallbacksWaitUntilTheOutermostBatchEnds) {
    Wired* wired = nullptr;
    {
        ActivationBatch outer;
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<Recorder>();
        {
            ActivationBatch inner;
            GameObject* child = GameObject::Create("Child", &root->transform());
            child->AddComponent<Recorder>();
            wired = &child->AddComponent<Wired>();
        }
        EXPECT_TRUE(log().empty()) << "the inner batch does not release anything";
        wired->target = root; // set after the component was added, as a loader does
        GameObject* hidden = GameObject::Create("Hidden");
        hidden->AddComponent<Recorder>();
        // The object is active when its Recorder is added and is switched off before the release,
        // so what counts is its state when the outer batch ends.
        hidden->SetActive(false);
    }
    EXPECT_EQ(log(), (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Child.Awake",
                                               "Child.OnEnable"}))
        << "in the order the objects were touched; the hidden one stays asleep";
    EXPECT_TRUE(wired->targetSetInAwake);
}

} // namespace
