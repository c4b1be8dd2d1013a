#pragma once

#include <string>
#include <vector>

// Values for Application::sleepTimeout.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The process's folders and a few display settings the game sets. Static on purpose: there is
// one application per process. Main thread only.
class Application {
public:
    // Where the game writes its files: the path set with SetPersistentDataPath, otherwise
    // $XDG_DATA_HOME/nail-atelier, otherwise ~/.local/share/nail-atelier. A relative
    // XDG_DATA_HOME is ignored, as the XDG base directory rules say. The folder is not created
    // here; whoever writes into it creates what it needs.
    static std::string persistentDataPath();
    // An empty path goes back to the default above (the app's --data-dir and tests set it).
    static void SetPersistentDataPath(std::string path);

    // The packaged assets folder (holding Resources/ and StreamingAssets/): the path set with
    // SetAssetsPath, otherwise the folder "assets" beside the running executable. The game
    // and the tests set it from what their build knows (NA_ASSET_DIR in tests).
    static std::string assetsPath();
    static std::string dataPath() { return assetsPath(); }
    // An empty path goes back to the default above.
    static void SetAssetsPath(std::string path);
    // The read-only folder of the built-in designs: the path set with SetStreamingAssetsPath,
    // otherwise <assets>/StreamingAssets.
    static std::string streamingAssetsPath();
    // An empty path goes back to the default above (the game points it at the generated
    // designs when the build has them).
    static void SetStreamingAssetsPath(std::string path);

    // "Linux" on the desktop build.
    static std::string platform();

    // Opening a link belongs to the host; this only records the request. The host side takes
    // the recorded requests each frame and opens them.
    static void OpenURL(std::string url);
    static std::vector<std::string> TakeURLRequests();

    // Plain settings the game writes and the frame loop and window read. -1 frame rate means
    // the platform default.
    static inline int targetFrameRate = -1;
    static inline int sleepTimeout = SleepTimeout::SystemSetting;
};
