/*
 * Owns the scenes and drives the game frame by frame. Both Step overloads move the clock in
 * Advance and then call RunFrame, which runs the phases in a fixed order. Work asked for during a
 * frame is queued: destroys wait until its end and scene loads until after it. Callbacks may
 * create or destroy objects at nearly any point, so the loops go by index or over a copy and hold
 * objects through references that read null once the object is gone.
 */
#include "platform/scene/Runtime.h"

#include "platform/log/Debug.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// The one piece of global state: which runtime the static facades consult.
Runtime* current = nullptr;

// Callbacks that run while objects are destroyed may create new ones; a few passes clear those
// too without looping forever on a callback that always creates another.
constexpr int kTeardownPasses = 4;

} // namespace

Runtime::Runtime() {
    if (current != nullptr) {
        throw std::logic_error("A runtime is already running");
    }
    for (int layer = 0; layer < 32; ++layer) {
        layerNames_[static_cast<std::size_t>(layer)] = LayerMask::BuiltInName(layer);
    }
    dontDestroyOnLoad_.reset(new Scene("DontDestroyOnLoad", -1));
    // Set as the last step. A constructor that throws runs no destructor, so a refused second
    // runtime leaves the first one registered.
    current = this;
}

Runtime::~Runtime() {
    // Objects go with their OnDisable and OnDestroy, as when the game quits.
    for (int pass = 0; pass < kTeardownPasses; ++pass) {
        bool any = false;
        for (Scene* scene : loadedScenes()) {
            // Looked at before the destroy, so the loop ends with a pass that found nothing:
            // normally the first pass destroys and the second only confirms.
            any = any || scene->rootCount() > 0;
            DestroySceneObjects(*scene);
        }
        any = any || dontDestroyOnLoad_->rootCount() > 0;
        DestroySceneObjects(*dontDestroyOnLoad_);
        if (!any) {
            break;
        }
    }
    // Cleared after the passes, because the callbacks in them may still have added tasks or
    // delayed calls.
    tasks_.Clear();
    delayedCalls_.Clear();
    activeScene_ = nullptr;
    scenes_.clear();
    dontDestroyOnLoad_.reset();
    // Reset at the very end, so callbacks during the teardown can still reach the runtime through
    // Get.
    current = nullptr;
}

Runtime* Runtime::Current() {
    return current;
}

Runtime& Runtime::Get() {
    if (current == nullptr) {
        throw std::logic_error("No runtime is running");
    }
    return *current;
}

// ---- scenes ----

Scene& Runtime::CreateScene(std::string name, int buildIndex) {
    // Each scene has its own allocation, so references and activeScene_ stay valid when the vector
    // grows. The constructor is private to Scene's friends, which rules out std::make_unique.
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), buildIndex)));
    Scene& scene = *scenes_.back();
    if (activeScene_ == nullptr) {
        activeScene_ = &scene;
    }
    return scene;
}

void Runtime::SetActiveScene(Scene& scene) {
    // Searches by address among the loaded scenes, so the surviving scene is refused here as well.
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&scene](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) {
        Debug::LogError("SetActiveScene: '" + scene.name() + "' is not a loaded scene");
        return;
    }
    activeScene_ = &scene;
}

void Runtime::UnloadScene(Scene& scene) {
    if (&scene == dontDestroyOnLoad_.get()) {
        Debug::LogError("The scene of surviving objects can't be unloaded");
        return;
    }
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&scene](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) {
        Debug::LogError("UnloadScene: '" + scene.name() + "' is not a loaded scene");
        return;
    }
    for (int pass = 0; pass < kTeardownPasses && scene.rootCount() > 0; ++pass) {
        DestroySceneObjects(scene);
    }
    // Find it again: callbacks may have created scenes meanwhile.
    it = std::find_if(scenes_.begin(), scenes_.end(),
                      [&scene](const auto& s) { return s.get() == &scene; });
    // Held until the function returns, so the scene has left the list and is no longer active by
    // the time it and any leftover objects are freed.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == owned.get()) {
        // The oldest remaining scene takes over. With none left the pointer is null, and the next
        // CreateScene sets it.
        activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(scenes_.size());
    for (const auto& scene : scenes_) {
        out.push_back(scene.get());
    }
    return out;
}

void Runtime::DestroySceneObjects(Scene& scene) {
    // Destroying one root may destroy another through its callbacks. The references then read null
    // and are skipped, where plain pointers would dangle. Roots created meanwhile are left to the
    // caller's next pass.
    std::vector<ObjectRef<GameObject>> roots;
    for (GameObject* root : scene.GetRootGameObjects()) {
        roots.emplace_back(root);
    }
    for (const auto& ref : roots) {
        if (GameObject* root = ref.get()) {
            Lifecycle::Destroy(*root);
        }
    }
}

// ---- frame loop ----

void Runtime::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN is refused too; seconds <= 0 would be false for
    // it and let it through.
    if (!(seconds > 0.0f)) {
        Debug::LogError("The fixed time step must be above 0");
        return;
    }
    fixedDeltaTime_ = seconds;
}

void Runtime::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Debug::LogError("The maximum time step must be above 0");
        return;
    }
    maximumDeltaTime_ = seconds;
}

void Runtime::SetTimeScale(float scale) {
    // Zero is allowed and stops scaled time while frames go on. NaN fails the comparison, and
    // infinity needs its own test.
    if (!(scale >= 0.0f) || std::isinf(scale)) {
        Debug::LogError("The time scale must be a finite value of 0 or more");
        return;
    }
    clock_.timeScale = scale;
}

void Runtime::Step() {
    // A callback that called Step would start a second frame inside the running one.
    if (inFrame_) {
        Debug::LogError("Step was called during a frame");
        return;
    }
    // The fixed step counts as real time too, and the maximum step does not apply to it.
    Advance(fixedDeltaTime_, fixedDeltaTime_);
    RunFrame();
}

void Runtime::Step(float realDeltaSeconds) {
    if (inFrame_) {
        Debug::LogError("Step was called during a frame");
        return;
    }
    // NaN, infinity and negative times count as 0: the frame still runs, but no time passes.
    const float real = std::isfinite(realDeltaSeconds) ? std::max(realDeltaSeconds, 0.0f) : 0.0f;
    Advance(std::min(real, maximumDeltaTime_), real);
    RunFrame();
}

// Real time takes the unclamped value, the other clocks the clamped one. A 2 s pause at time scale
// 0.5 and the default maximum adds 2 to realtime, 1/3 to unscaledTime and 1/6 to time.
void Runtime::Advance(float deltaSeconds, float realSeconds) {
    ++clock_.frameCount;
    clock_.unscaledDeltaTime = deltaSeconds;
    clock_.unscaledTime += deltaSeconds;
    clock_.realtime += realSeconds;
    clock_.deltaTime = deltaSeconds * clock_.timeScale;
    clock_.time += clock_.deltaTime;
}

void Runtime::RunFrame() {
    inFrame_ = true;
    tasks_.BeginFrame(clock_.frameCount, clock_.time);
    RunHook(inputHook_);
    RunStarts();
    RunUpdates(false);
    tasks_.RunTimed();
    delayedCalls_.RunDue(clock_.frameCount, clock_.time);
    RunUpdates(true);
    RunHook(renderHook_);
    tasks_.RunEndOfFrame();
    RunEndOfFrameHooks();
    // Near the end, so an object whose destruction was requested earlier in the frame still exists
    // for LateUpdate and the render hook.
    RunPendingDestroys();
    // Cleared before the scene loads, which therefore count as running between frames.
    inFrame_ = false;
    RunSceneLoads();
    // Dead entries are dropped only here, outside the index loops, where erasing would shift the
    // list and skip components.
    std::erase_if(behaviours_, [](const ObjectRef<Behaviour>& b) { return !b; });
}

void Runtime::RunHook(const std::function<void()>& hook) {
    if (hook) {
        const std::function<void()> call = hook; // the hook may replace itself
        Lifecycle::Guarded(call);
    }
}

void Runtime::RunStarts() {
    // Components created by a Start call are in the list too and start in this pass.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i].get();
        if (b != nullptr && !b->started_ && b->enabledState_) {
            // Set before the call, so Start is not called a second time however it ends. A
            // disabled component stays unstarted and is looked at again in each frame.
            b->started_ = true;
            Lifecycle::Guarded([b] { b->Start(); });
        }
    }
}

void Runtime::RunUpdates(bool late) {
    // Components created meanwhile have not started, so they wait for the next frame.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i].get();
        if (b != nullptr && b->started_ && b->enabledState_) {
            Lifecycle::Guarded([b, late] { late ? b->LateUpdate() : b->Update(); });
        }
    }
}

int Runtime::AddEndOfFrameHook(std::function<void()> hook) {
    const int id = nextHookId_++;
    endOfFrameHooks_.push_back({id, std::move(hook)});
    return id;
}

void Runtime::RemoveEndOfFrameHook(int id) {
    std::erase_if(endOfFrameHooks_, [id](const EndOfFrameHook& h) { return h.id == id; });
}

void Runtime::RunEndOfFrameHooks() {
    // Goes over a copy because hooks may add or remove hooks. One added now waits for the next
    // frame; one removed by an earlier hook is skipped by the id check below.
    const std::vector<EndOfFrameHook> hooks = endOfFrameHooks_;
    for (const EndOfFrameHook& entry : hooks) {
        const bool stillThere =
            std::any_of(endOfFrameHooks_.begin(), endOfFrameHooks_.end(),
                        [&entry](const EndOfFrameHook& h) { return h.id == entry.id; });
        if (stillThere) {
            RunHook(entry.hook);
        }
    }
}

void Runtime::RequestSceneLoad(std::function<void()> load) {
    sceneLoads_.push_back(std::move(load));
}

void Runtime::RunSceneLoads() {
    // The list is taken out first, so a load requested by one of these loads runs after the next
    // frame and not in this loop.
    std::vector<std::function<void()>> loads = std::move(sceneLoads_);
    sceneLoads_.clear();
    for (const auto& load : loads) {
        RunHook(load);
    }
}

void Runtime::RequestDestroy(Object& target, float delay) {
    // The delay counts in scaled time: asked for at time 10 with a delay of 2, the destroy is due
    // at 12, and a time scale of 0 holds it back. Zero or less means the next pass over pending
    // destroys.
    if (delay > 0.0f) {
        delayedDestroys_.push_back({ObjectRef<Object>(&target), clock_.time + delay});
    } else {
        pendingDestroys_.emplace_back(&target);
    }
}

void Runtime::RunPendingDestroys() {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (clock_.time >= it->due) {
            pendingDestroys_.push_back(it->target);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may ask for more destroys; they happen in this pass too.
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
        Object* target = pendingDestroys_[i].object();
        // The same object may be listed twice or be in the middle of its destruction; either way
        // it is not destroyed again.
        if (target != nullptr && !target->destroying()) {
            target->DestroyNow();
        }
    }
    pendingDestroys_.clear();
}

void Runtime::RegisterBehaviour(Behaviour& behaviour) {
    behaviours_.emplace_back(&behaviour);
}

// ---- layers ----

const std::string& Runtime::layerName(int layer) const {
    // The function returns a reference, so an invalid layer needs an empty string that outlives
    // the call.
    static const std::string none;
    return layer >= 0 && layer < 32 ? layerNames_[static_cast<std::size_t>(layer)] : none;
}

void Runtime::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("Layer " + std::to_string(layer) + " is outside 0 ... 31");
        return;
    }
    layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
}
