#pragma once

#include "platform/scene/AsyncOperation.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Scene;

enum class LoadSceneMode {
    Single,   // the loaded scenes go (objects marked to survive stay)
    Additive, // the loaded scenes stay
};

// One scene of the build list: its name and its file under the assets folder, without ".xml".
struct SceneBuildEntry {
    std::string name;
    std::string path;
};

// Scene loading on the current runtime (a static facade, like Time). The game sets its build
// list at start-up:
//
//   SceneManager::SetBuildList({{"Meni scena", "Scenes/Meni scena"},
//                               {"FARBANJE scena", "Scenes/FARBANJE scena"}});
//
// A load happens after the frame that asks for it: in Single mode the loaded scenes' objects are
// destroyed (OnDisable, OnDestroy), the new scene's objects get Awake and OnEnable, the
// scene-loaded handlers run, and Start follows in the next frame. A scene file with errors
// loads nothing and leaves the current scenes as they are.
class SceneManager {
public:
    using SceneLoadedHandler = std::function<void(Scene&, LoadSceneMode)>;

    // Unsubscribes when it goes (or on Unsubscribe); keep it as long as the handler should run.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Unsubscribe(); }

        void Unsubscribe();
        bool subscribed() const { return id_ != 0; }

    private:
        friend class SceneManager;
        explicit Subscription(int id) : id_(id) {}
        int id_ = 0;
    };

    static void SetBuildList(std::vector<SceneBuildEntry> scenes);
    static const std::vector<SceneBuildEntry>& buildList();
    static int sceneCountInBuildSettings();

    // Asks for the scene at a build-list position (or of that name or build-list path) to load
    // after this frame.
    // An unknown scene is refused with an error at once.
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same, with an operation that completes when the load has been done (or has failed).
    static AsyncOperation LoadSceneAsync(int buildIndex,
                                         LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperation LoadSceneAsync(std::string_view name,
                                         LoadSceneMode mode = LoadSceneMode::Single);

    // The scene new objects go to; null when none is loaded (or no runtime runs).
    static Scene* GetActiveScene();

    // The handler runs after each successful load, once the new objects are awake and enabled.
    // Exceptions from it are logged.
    [[nodiscard]] static Subscription SubscribeSceneLoaded(SceneLoadedHandler handler);

private:
    static int IndexOf(std::string_view name);
    static AsyncOperation Request(int buildIndex, LoadSceneMode mode);
    static void Perform(int buildIndex, LoadSceneMode mode);
    static void NotifyLoaded(Scene& scene, LoadSceneMode mode);
};
