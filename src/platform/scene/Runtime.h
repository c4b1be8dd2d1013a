#pragma once

#include "platform/scene/DelayedCalls.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/TaskScheduler.h"
#include "platform/scene/Time.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Behaviour;
class GameObject;
class Scene;

// The running game world: the loaded scenes, the scene that survives loads, the clock, the
// timed tasks and delayed calls, and the frame loop. The app (or a test) owns one; it is the
// current runtime for its lifetime, and the static facades (Time, GameObject::Find, ...) consult
// it. Only one exists at a time.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    // The current runtime; throws std::logic_error when none exists.
    static Runtime& Get();

    // ---- scenes ----
    // The first scene created becomes the active one.
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Where new root objects go.
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene);
    // Destroys the scene's objects now (callbacks run) and removes it. The surviving scene is
    // not unloadable.
    void UnloadScene(Scene& scene);
    // Loaded scenes in load order, without the surviving scene.
    std::vector<Scene*> loadedScenes() const;
    Scene& dontDestroyOnLoadScene() { return *dontDestroyOnLoad_; }

    // ---- frame loop ----
    // The step of Step() (default 1/60 s).
    void SetFixedDeltaTime(float seconds);
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    // Real frame times fed to Step(float) are clamped to this (default 1/3 s).
    void SetMaximumDeltaTime(float seconds);
    // One frame of the fixed step.
    void Step();
    // One frame of realDeltaSeconds of measured time: input hook, Start of components not yet
    // started, Update, tasks waiting for the next frame or for seconds and due delayed calls,
    // LateUpdate, render hook, tasks waiting for the end of the frame and end-of-frame hooks,
    // pending destroys; then the scene loads requested during the frame.
    void Step(float realDeltaSeconds);
    bool inFrame() const { return inFrame_; }

    void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Runs after the end-of-frame tasks, before pending destroys; returns an id for removal.
    int AddEndOfFrameHook(std::function<void()> hook);
    void RemoveEndOfFrameHook(int id);
    // Runs load after the current frame (or after the next one when called between frames).
    void RequestSceneLoad(std::function<void()> load);

    const TimeState& clock() const { return clock_; }
    void SetTimeScale(float scale);
    TaskScheduler& tasks() { return tasks_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }
    const DelayedCalls& delayedCalls() const { return delayedCalls_; }

    // ---- layer names ----
    const std::string& layerName(int layer) const;
    void SetLayerName(int layer, std::string name);

private:
    friend class ActivationBatch;
    friend class GameObject;
    friend class Lifecycle;
    friend class Object;

    struct EndOfFrameHook {
        int id;
        std::function<void()> hook;
    };
    struct DelayedDestroy {
        ObjectRef<Object> target;
        double due;
    };

    void Advance(float deltaSeconds, float realSeconds);
    static void RunHook(const std::function<void()>& hook);
    void RunFrame();
    void RunStarts();
    void RunUpdates(bool late);
    void RunEndOfFrameHooks();
    void RunPendingDestroys();
    void RunSceneLoads();
    void DestroySceneObjects(Scene& scene);
    void RegisterBehaviour(Behaviour& behaviour);
    void RequestDestroy(Object& target, float delay);

    TimeState clock_;
    float fixedDeltaTime_ = 1.0f / 60.0f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    bool inFrame_ = false;

    TaskScheduler tasks_;
    DelayedCalls delayedCalls_;
    std::function<void()> inputHook_;
    std::function<void()> renderHook_;
    std::vector<EndOfFrameHook> endOfFrameHooks_;
    int nextHookId_ = 1;
    std::vector<std::function<void()>> sceneLoads_;

    std::vector<ObjectRef<Behaviour>> behaviours_; // in creation order
    std::vector<ObjectRef<Object>> pendingDestroys_;
    std::vector<DelayedDestroy> delayedDestroys_;

    // Activation held back while a batch of objects is being built (ActivationBatch).
    int activationHolds_ = 0;
    std::vector<ObjectRef<GameObject>> heldActivations_;

    std::array<std::string, 32> layerNames_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroyOnLoad_;
    Scene* activeScene_ = nullptr;
};
