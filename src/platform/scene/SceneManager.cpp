/*
 * Takes requests to load scenes from the build list, carries them out and tells subscribers. The
 * loading calls meet in Request, which checks the index and hands the runtime a callback; when
 * that runs, Perform reads the file into a new scene, unloads the old ones in Single mode and
 * calls the handlers. The build list and handlers sit in one static state, apart from any runtime.
 * An operation is completed on failure as well, so completion alone doesn't mean that a scene was
 * loaded.
 */
#include "platform/scene/SceneManager.h"

#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"
#include "platform/scene/ActivationBatch.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFileReader.h"

#include <map>
#include <utility>

namespace {

// The build list and the scene-loaded handlers belong to the program, like the component
// registry: set once at start-up, shared by whichever runtime runs.
struct SceneManagerState {
    std::vector<SceneBuildEntry> buildList;
    std::map<int, SceneManager::SceneLoadedHandler> handlers; // by subscription id, in order
    // Starts at 1 because 0 marks a Subscription that holds nothing.
    int nextId = 1;
};

SceneManagerState& State() {
    static SceneManagerState state;
    return state;
}

} // namespace

// The source is left with id 0, so just one Subscription owns the handler.
SceneManager::Subscription::Subscription(Subscription&& other) noexcept
    : id_(std::exchange(other.id_, 0)) {}

SceneManager::Subscription& SceneManager::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The handler held so far is removed first; otherwise its id would be lost and it would
        // stay registered. Without the self-check, moving an object onto itself would unsubscribe
        // it.
        Unsubscribe();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void SceneManager::Subscription::Unsubscribe() {
    if (id_ != 0) {
        State().handlers.erase(id_);
        id_ = 0;
    }
}

// A load already requested keeps only its index, so it takes whatever entry the new list has at
// that place.
void SceneManager::SetBuildList(std::vector<SceneBuildEntry> scenes) {
    State().buildList = std::move(scenes);
}

const std::vector<SceneBuildEntry>& SceneManager::buildList() {
    return State().buildList;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(State().buildList.size());
}

// The first entry that matches by name or path wins, so a path match at 0 comes before a name
// match at 1. Paths are compared without ".xml", which Perform adds.
int SceneManager::IndexOf(std::string_view name) {
    const auto& list = State().buildList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name || list[i].path == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    Request(buildIndex, mode);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    LoadSceneAsync(name, mode);
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return Request(buildIndex, mode);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int index = IndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded: it is not in the build list");
        AsyncOperation refused;
        // Completed at once, so a caller waiting on it isn't left hanging.
        refused.Complete();
        return refused;
    }
    return Request(index, mode);
}

AsyncOperation SceneManager::Request(int buildIndex, LoadSceneMode mode) {
    AsyncOperation operation;
    Runtime* rt = Runtime::Current();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings() || rt == nullptr) {
        Debug::LogError(
            "Scene at position " + std::to_string(buildIndex) + " couldn't be loaded: " +
            (rt == nullptr ? std::string("no runtime is running")
                           : "the build list has " + std::to_string(sceneCountInBuildSettings()) +
                                 " scenes"));
        operation.Complete();
        return operation;
    }
    // The callback holds its own copy of the operation and completes that one, so copies of
    // AsyncOperation must share their state for the caller to notice.
    rt->RequestSceneLoad([buildIndex, mode, operation]() mutable {
        Perform(buildIndex, mode);
        operation.Complete();
    });
    return operation;
}

void SceneManager::Perform(int buildIndex, LoadSceneMode mode) {
    // Checked again because the list may have been replaced since the request. A negative index
    // was already refused there.
    if (buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("Scene at position " + std::to_string(buildIndex) +
                        " couldn't be loaded: the build list changed");
        return;
    }
    // A copy, since code run during the load may replace the list while entry is still needed for
    // the message below.
    const SceneBuildEntry entry = State().buildList[static_cast<std::size_t>(buildIndex)];
    const std::string file = Path::Combine(Application::assetsPath(), entry.path + ".xml");
    Runtime& rt = Runtime::Get();
    // Taken before CreateScene, so the new scene is not among those unloaded in Single mode.
    const std::vector<Scene*> previous = rt.loadedScenes();
    Scene* previousActive = rt.activeScene();
    Scene& scene = rt.CreateScene(entry.name, buildIndex);
    bool loaded = false;
    {
        // The new objects wake only after the old ones are gone.
        ActivationBatch batch;
        loaded = SceneFileReader::Load(file, scene);
        if (!loaded) {
            // On failure only the new scene goes; the previous ones stay loaded, even in Single
            // mode.
            rt.UnloadScene(scene);
            if (previousActive != nullptr) {
                rt.SetActiveScene(*previousActive);
            }
        } else {
            // Comes before the unloading, so the active scene is not one of those about to go.
            rt.SetActiveScene(scene);
            if (mode == LoadSceneMode::Single) {
                for (Scene* old : previous) {
                    rt.UnloadScene(*old);
                }
            }
        }
    }
    if (!loaded) {
        Debug::LogError("Scene '" + entry.name + "' couldn't be loaded from " + file);
        return;
    }
    // Runs after the batch has closed, so handlers see the new objects already awake.
    NotifyLoaded(scene, mode);
}

void SceneManager::NotifyLoaded(Scene& scene, LoadSceneMode mode) {
    // Handlers may subscribe or unsubscribe while they run, which would upset a direct walk over
    // the map. With ids 1, 2, 3, if handler 1 removes 2, the lookup of 2 fails and 3 is still
    // called. One added meanwhile waits for the next load.
    std::vector<int> ids;
    for (const auto& [id, handler] : State().handlers) {
        ids.push_back(id);
    }
    for (int id : ids) {
        auto& handlers = State().handlers;
        auto it = handlers.find(id);
        if (it == handlers.end()) {
            continue; // unsubscribed by an earlier handler
        }
        // Copied because a handler may unsubscribe itself, which would destroy the stored function
        // in the middle of its call.
        const SceneLoadedHandler handler = it->second;
        Lifecycle::Guarded([&] { handler(scene, mode); });
    }
}

Scene* SceneManager::GetActiveScene() {
    Runtime* rt = Runtime::Current();
    return rt != nullptr ? rt->activeScene() : nullptr;
}

SceneManager::Subscription SceneManager::SubscribeSceneLoaded(SceneLoadedHandler handler) {
    SceneManagerState& state = State();
    // Ids count upwards and are not handed out again, so the map's order is the order of
    // subscription.
    const int id = state.nextId++;
    state.handlers.emplace(id, std::move(handler));
    return Subscription(id);
}
