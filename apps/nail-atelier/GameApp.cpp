/*
 * Runs the game as one process, from locking the data folder to releasing it again. Run calls
 * Start, which makes the device, text, sound, runtime and first scene, and then enters the
 * headless loop or the window loop. Both advance the game through Step, and the runtime calls back
 * into the app's hooks to publish input and draw. Before a normal exit both loops give a running
 * save limited time to finish. The parts depend on one another, so the destructor takes them down
 * in a set order.
 */
#include "GameApp.h"

#include "DataFolderLock.h"
#include "DevKeys.h"
#include "DevNailView.h"
#include "HostTraffic.h"
#include "ScenarioRunner.h"
#include "ScenarioScript.h"
#include "UiGalleryProbe.h"
#include "WindowInput.h"
#include "WindowPlacementFile.h"
#include "game/core/GameComponents.h"
#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/core/SaveEvents.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PopUpManager.h"
#include "game/services/GiftLogic.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/host/Host.h"
#include "platform/input/RawInput.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlDevice.h"
#include "platform/render/NullDevice.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FindInScenes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextEngine.h"
#include "platform/ui/UiRenderer.h"
#include "platform/window/FramePacer.h"
#include "platform/window/SdlWindow.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The packaged assets: a folder "assets" beside the executable when installed, else the
// source tree's, which the build knows.
std::string FindAssets() {
    // On Linux this link names the running executable, so the search does not depend on the
    // working directory. If it cannot be read, or no Resources folder lies in the assets folder
    // beside it, the build's own path is used.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "Resources", ec)) {
            return beside.string();
        }
    }
    return NA_ASSET_DIR;
}

// The scenes the game knows, in build order. Only those whose file is there make the build
// list, so the game's two scenes take their places once their files exist; until then the
// development scene is the first.
const SceneBuildEntry kKnownScenes[] = {{"Meni scena", "Scenes/Meni scena"},
                                        {"FARBANJE scena", "Scenes/FARBANJE scena"},
                                        {"DevScene", "Scenes/DevScene"},
                                        {"UiGallery", "Scenes/UiGallery"}};

std::vector<SceneBuildEntry> AvailableScenes() {
    std::vector<SceneBuildEntry> scenes;
    for (const SceneBuildEntry& entry : kKnownScenes) {
        std::error_code ec;
        // Reads the assets path, so Start must have set it. A scene without a file moves later
        // ones forward: with only DevScene and UiGallery there, their positions are 0 and 1, not 2
        // and 3.
        const std::string file = Path::Combine(Application::assetsPath(), entry.path + ".xml");
        if (std::filesystem::is_regular_file(file, ec)) {
            scenes.push_back(entry);
        }
    }
    return scenes;
}

// The build position of a scene named by name or position; empty means the first. -1 when the
// build list has no such scene.
int FindScene(const std::vector<SceneBuildEntry>& scenes, const std::string& nameOrPosition) {
    if (nameOrPosition.empty()) {
        return scenes.empty() ? -1 : 0;
    }
    // Names are tried before positions, so a scene whose name is a number would win over that
    // position.
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i].name == nameOrPosition) {
            return static_cast<int>(i);
        }
    }
    int position = -1;
    const char* end = nameOrPosition.data() + nameOrPosition.size();
    const auto [ptr, ec] = std::from_chars(nameOrPosition.data(), end, position);
    // The whole text must be the number: "1" is position 1, while "1x" stops the parser early and
    // gives -1. A negative or too large number gives -1 as well.
    const bool whole = ec == std::errc() && ptr == end;
    return whole && position >= 0 && position < static_cast<int>(scenes.size()) ? position : -1;
}

// Without a display SDL falls back to its offscreen driver, whose window nobody can see or
// use; that counts as no display unless the driver was asked for by name.
bool InvisibleWindow() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver != nullptr && (std::string_view(driver) == "offscreen" ||
                                                 std::string_view(driver) == "dummy");
    return invisible && (asked == nullptr || *asked == '\0');
}

// Events from the player's devices; window and system events do not ask for frames.
bool IsInputEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return true;
    default:
        return false;
    }
}

// A button held still sends no events, so the window loop asks for the state itself to keep frames
// coming during a press.
bool PointerHeld() {
    for (int button = 0; button < RawInput::kButtonCount; ++button) {
        if (RawInput::GetMouseButton(button)) {
            return true;
        }
    }
    return RawInput::touchCount() > 0;
}

// SDL reports the mouse in window units while drawing counts pixels, and on a high-density display
// the two sizes differ. Both are read again for each event because the window may have been
// resized in between.
WindowMetrics MetricsOf(const SdlWindow& window) {
    WindowMetrics m;
    SDL_GetWindowSize(window.handle(), &m.windowWidth, &m.windowHeight);
    m.drawableWidth = window.drawableWidth();
    m.drawableHeight = window.drawableHeight();
    return m;
}

} // namespace

GameApp::GameApp(GameOptions options) : options_(std::move(options)) {}

// Also runs after a Start that failed halfway; resetting a part that was not made does nothing.
// Each part goes before those it uses, so a new member needs its place in this order.
GameApp::~GameApp() {
    uiRenderer_.reset(); // takes its overlay out of the scene renderer
    renderer_.reset();   // takes its hook out of the runtime
    runtime_.reset();    // the scenes' objects go while the engines and the device still exist
    Host::Install(nullptr);
    audio_.reset(); // detaches from its device
    text_.reset();  // its atlas pages go while the device still exists
    audioDevice_.reset();
    // Points into device_ without owning it, so it is cleared before the device goes.
    gl_ = nullptr;
    // The device goes before the context and the window, since freeing OpenGL objects needs a
    // context that still exists.
    device_.reset();
    egl_.reset();
    window_.reset();
    // The settings belong to the locked folder: committed and closed before the lock goes.
    if (!folderInUse_) {
        // Skipped when another game holds the folder, because the settings there are then not this
        // process's to commit.
        PlayerPrefs::Close();
    }
    folderLock_.reset();
}

// On failure the reason is written to error, which must not be null, and the parts already made
// stay until the destructor. Step and the loops need a Start that returned true.
bool GameApp::Start(std::string* error) {
    Debug::SetVerbose(options_.verbose);
    if (!options_.dataDir.empty()) {
        Application::SetPersistentDataPath(options_.dataDir);
    }
    // Before anything else reads or writes in the folder.
    if (!LockDataFolder(error)) {
        return false;
    }
    Application::SetAssetsPath(options_.assetsDir.empty() ? FindAssets() : options_.assetsDir);
    // The built-in designs are generated with the other assets; without them the packaged
    // <assets>/StreamingAssets stays.
    const std::string generatedDesigns = std::string(NA_GENERATED_DIR) + "/StreamingAssets";
    Application::SetStreamingAssetsPath(File::DirectoryExists(generatedDesigns) ? generatedDesigns
                                                                                : "");
    // Generated meshes, pictures and sounds lie over the packaged ones.
    Resources::ClearSearchRoots();
    Resources::AddSearchRoot(NA_GENERATED_DIR);
    RegisterAllComponents();
    ComponentRegistry::Register<DevNailView>("DevNailView");
    ComponentRegistry::Register<UiGalleryProbe>("UiGalleryProbe");
    if (!options_.model.empty()) {
        // Only the exact word "hand" selects the hand; another non-empty value selects the foot,
        // and an empty one leaves the flag alone.
        GlobalVariables::isModelNail = options_.model == "hand";
    }
    if (!options_.mode.empty()) {
        GlobalVariables::SetNailMode(options_.mode);
    }
    RawInput::Reset();
    feed_.Reset();
    // Without a window nothing else reports a size, so the options give it before the first scene
    // is laid out.
    if (options_.headless) {
        Screen::SetSize(options_.width, options_.height);
    }
    // The text engine is tried only once the device exists; error holds the reason of whichever
    // failed first.
    if (!MakeDevice(error) || !MakeTextEngine(error)) {
        return false;
    }
    MakeAudio();
    // Comes after MakeDevice, which decides whether there is a window to tell the host about.
    Host::Install(MakeHost(options_.host, window_ != nullptr));
    runtime_ = std::make_unique<Runtime>();
    runtime_->SetFixedDeltaTime(options_.fixedDeltaTime);
    // Runs inside the runtime's step and uses frameDelta_, so Step has to store the delta before
    // it calls the runtime.
    runtime_->SetInputHook([this] {
        feed_.Publish(frameDelta_);
        RawInput::NewFrame();
    });
    renderer_ = std::make_unique<SceneRenderer>(*device_);
    renderer_->Install(*runtime_);
    // Set after the renderer's Install, so that the runtime calls DrawFrame, which can leave the
    // drawing out for a frame.
    runtime_->SetRenderHook([this] { DrawFrame(); }); // removed again with the renderer
    uiRenderer_ = std::make_unique<UiRenderer>(*device_);
    uiRenderer_->Install(*renderer_);
    return LoadFirstScene(error);
}

bool GameApp::LockDataFolder(std::string* error) {
    const std::string folder = Application::persistentDataPath();
    std::string reason;
    switch (DataFolderLock::Acquire(folder, folderLock_, &reason)) {
    case DataFolderLock::Outcome::Locked:
        return true;
    case DataFolderLock::Outcome::InUse:
        // Remembered for two later decisions: Run returns kDataFolderInUse instead of
        // kSetupFailed, and the destructor leaves the settings alone.
        folderInUse_ = true;
        *error = reason;
        return false;
    case DataFolderLock::Outcome::Unlockable:
        // A folder that cannot be locked does not stop the game; it goes on with a warning.
        break;
    }
    Debug::LogWarning("the data folder is not locked against a second game (" + reason + ")");
    return true;
}

bool GameApp::MakeTextEngine(std::string* error) {
    // The constructor reports failure by throwing, which is turned into the false and message that
    // Start expects.
    try {
        text_ = std::make_unique<TextEngine>();
        return true;
    } catch (const std::exception& e) {
        *error = std::string("the text engine cannot start (") + e.what() + ")";
        return false;
    }
}

// Headless runs and the null device stay silent and deterministic; a window plays through the
// sound card, or silently when none opens (SDL has logged why).
void GameApp::MakeAudio() {
    if (!options_.headless && !options_.nullDevice) {
        audioDevice_ = SdlAudioDevice::Open();
    }
    if (!audioDevice_) {
        audioDevice_ = std::make_unique<NullAudioDevice>();
    }
    // The engine keeps using the device it is given, so audioDevice_ has to outlive audio_.
    audio_ = std::make_unique<AudioEngine>(*audioDevice_);
}

// Chooses between three set-ups: the null device with neither context nor window, an EGL context
// for headless runs, or an SDL window. The last two share the OpenGL device made at the end, which
// needs their context first.
bool GameApp::MakeDevice(std::string* error) {
    if (options_.nullDevice) {
        device_ = std::make_unique<NullDevice>();
        return true;
    }
    std::string reason;
    if (options_.headless) {
        egl_ = EglContext::Create(&reason);
        if (!egl_) {
            *error = "no headless OpenGL 3.3 context (" + reason +
                     "); --null-device runs without drawing";
            return false;
        }
    } else {
        window_ = std::make_unique<SdlWindow>();
        WindowOptions w;
        w.width = options_.width;
        w.height = options_.height;
        // A size given by the player outranks the placement saved by the last window run.
        if (!options_.sizeGiven) {
            w.placement = WindowPlacementFile::Read(Application::persistentDataPath());
        }
        const bool opened = window_->Open(w);
        // The driver is checked after opening, when SDL has settled on one. An opened but
        // invisible window counts as a failure, since the player could not reach the game.
        if (!opened || InvisibleWindow()) {
            // Put together before the window is reset, while SDL can still name the driver in use.
            const std::string reason = opened ? std::string("only SDL's invisible '") +
                                                    SDL_GetCurrentVideoDriver() + "' driver started"
                                              : "see the error above";
            window_.reset();
            *error = "no display is available for the game window (" + reason +
                     "); run with --headless to play without one";
            return false;
        }
    }
    // Anti-aliased by default: the nails' and fingers' outlines are what the player looks at.
    GlDeviceOptions gpu;
    gpu.screenSamples = options_.samples;
    gpu.shadows = options_.shadows;
    auto gl = GlDevice::Create(gpu, &reason);
    if (!gl) {
        *error = "no OpenGL 3.3 device (" + reason + ")";
        return false;
    }
    // The window loop presents through the GlDevice type, which device_ no longer shows, so a
    // plain pointer is taken before ownership moves.
    gl_ = gl.get();
    device_ = std::move(gl);
    return true;
}

bool GameApp::LoadFirstScene(std::string* error) {
    // Positions refer to this filtered list, so it must be set before a scene is looked up or
    // loaded.
    SceneManager::SetBuildList(AvailableScenes());
    const std::vector<SceneBuildEntry>& scenes = SceneManager::buildList();
    const int position = FindScene(scenes, options_.scene);
    if (position < 0) {
        std::string known;
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            // Lists names with their positions, such as "Meni scena (0), FARBANJE scena (1)", both
            // of which the scene option accepts.
            known += (known.empty() ? "" : ", ") + scenes[i].name + " (" + std::to_string(i) + ")";
        }
        *error = scenes.empty()
                     ? "no scene files in " + Path::Combine(Application::assetsPath(), "Scenes")
                     : "no scene '" + options_.scene + "'; the scenes are " + known;
        return false;
    }
    // The menus' stand-in keys live in the surviving scene; they are made in an empty start
    // scene that the first load replaces.
    runtime_->CreateScene("Start");
    GameObject* devKeys = GameObject::Create("DevKeys");
    devKeys->AddComponent<DevKeys>();
    // Without this the keys would vanish with the start scene at the first load.
    Object::DontDestroyOnLoad(devKeys);
    // Loads after the first frame, as every scene load between frames does.
    SceneManager::LoadScene(position);
    return true;
}

// The delta is stored first because the input hook reads it during the runtime's step. Host
// traffic and a waiting resume are handled before the step, so the frame's own updates already see
// their effects.
void GameApp::Step(float deltaSeconds) {
    frameDelta_ = deltaSeconds;
    PassHostTraffic();
    DeliverResume();
    runtime_->Step(deltaSeconds);
}

// Switches drawing off for one frame of full game logic. DrawFrame still renders it when the
// picture is going to be read back.
void GameApp::StepUndrawn(float deltaSeconds) {
    drawing_ = false;
    Step(deltaSeconds);
    drawing_ = true;
}

void GameApp::DrawFrame() {
    if (drawing_ || FrameReadBack()) {
        renderer_->Render();
    } else {
        // Game logic reads interface rectangles at the frame's end and in the next frame's
        // Start, as it would after a drawn frame.
        Canvas::ForceUpdateCanvases();
    }
}

// A running save and a photo capture take their pictures from rendered frames, so skipping the
// drawing would leave them with stale ones. A scene may have no menu manager, hence the null test.
bool GameApp::FrameReadBack() {
    const MenuManager* menus = SC::menuManager.get();
    return SaveEvents::saveRunning() || (menus != nullptr && menus->PhotoCaptureRunning());
}

// Notes only the change from inactive to active, so staying active asks for nothing. Several
// returns before the next frame merge into one pending resume.
void GameApp::TrackResume(bool windowActive) {
    if (windowActive && !windowActive_) {
        resumePending_ = true;
    }
    windowActive_ = windowActive;
}

void GameApp::DeliverResume() {
    if (!resumePending_) {
        return;
    }
    std::vector<const Scene*> scenes;
    for (const Scene* scene : runtime_->loadedScenes()) {
        scenes.push_back(scene);
    }
    // The resume stays pending until a loaded scene holds a GiftLogic, so one that happens during
    // a scene without it is delivered later, and once.
    if (GiftLogic* gifts = FindInScenes<GiftLogic>(scenes)) {
        resumePending_ = false;
        gifts->OnApplicationPause(false);
    }
}

// A save advances only while frames run, so the caller supplies how to run one. The limit is
// tested between frames, and a slow last frame can overrun it. With no save running, frame is not
// called.
void GameApp::WaitForRunningSave(const std::function<void()>& frame) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(kQuitWaitSeconds));
    while (SaveEvents::saveRunning() && Clock::now() < deadline) {
        frame();
    }
    // The loop ends for two reasons; asking again tells a finished save from one that ran out of
    // time.
    if (SaveEvents::saveRunning()) {
        Debug::LogError("the game quits while a design is still being saved");
    }
}

// True means quit now. Without a pop-up manager nobody can ask the player, so the game closes at
// once; otherwise RequestQuit decides, knowing whether the design has changed. An answer given
// later reaches the window loop through quitConfirmed.
bool GameApp::HandleCloseRequest() {
    PopUpManager* popUp = SC::popUpManager.get();
    return popUp == nullptr || popUp->RequestQuit(GlobalVariables::designChanged);
}

bool GameApp::quitConfirmed() const {
    const PopUpManager* popUp = SC::popUpManager.get();
    return popUp != nullptr && popUp->quitConfirmed();
}

int GameApp::Run(std::ostream& out, std::ostream& err) {
    std::string error;
    if (!Start(&error)) {
        err << "nail-atelier: " << error << "\n";
        return folderInUse_ ? kDataFolderInUse : kSetupFailed;
    }
    // The handler refers to err, which belongs to the caller, so it is removed before Run returns.
    const int reporter = SaveEvents::AddFailedHandler(
        [&err](const std::string& reason) { err << "save failed: " << reason << "\n"; });
    const int code = options_.headless ? RunHeadless(out, err) : RunWindow(out, err);
    SaveEvents::RemoveFailedHandler(reporter);
    return code;
}

int GameApp::RunHeadless(std::ostream& out, std::ostream& err) {
    // A fixed step keeps game time independent of the computer's speed: 50 frames of 0.02 s add up
    // to 1 s however long they take.
    const float step = options_.fixedDeltaTime;
    if (options_.scenario.empty()) {
        for (int i = 0; i < options_.frames; ++i) {
            Step(step);
        }
        WaitForRunningSave([this, step] { Step(step); });
    } else {
        std::vector<ScenarioCommand> commands;
        try {
            // The whole script is read before its first command runs, so a script that fails to
            // load changes nothing in the game.
            commands = ScenarioScript::Load(options_.scenario);
        } catch (const ScenarioError& e) {
            err << options_.scenario << ": " << e.what() << "\n";
            return kScenarioFailed;
        }
        ScenarioRunner runner([this, step] { Step(step); }, feed_, renderer_.get(),
                              options_.outputDir);
        runner.SetUndrawnStep([this, step] { StepUndrawn(step); });
        const ScenarioResult result = runner.Run(commands);
        // Waits before looking at the result, so a save begun by a failed scenario can still
        // finish. The failure then returns without the exit screenshot.
        WaitForRunningSave([this, step] { Step(step); });
        if (!result.ok) {
            err << options_.scenario << ": " << result.message << "\n";
            return kScenarioFailed;
        }
    }
    if (!DumpOnExit(err)) {
        return kScenarioFailed;
    }
    out << "Ran " << Time::frameCount() << " frames (" << Time::time() << " s of game time)"
        << (options_.scenario.empty() ? "" : " of " + options_.scenario) << ".\n";
    return 0;
}

// Passes through the loop without drawing still pump events and check for closing. The event
// handler refers to locals of this method, so events may be pumped only while it runs.
int GameApp::RunWindow(std::ostream& out, std::ostream& err) {
    WindowInput input(feed_);
    FrameActivity activity;
    window_->SetEventHandler([this, &input, &activity](const SDL_Event& event) {
        // Stays set once an input event arrives, so a later window event in the same batch cannot
        // hide it; the loop clears it after the pacer has seen it.
        activity.input = activity.input || IsInputEvent(event);
        input.Handle(event, MetricsOf(*window_));
    });
    FramePacer pacer;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (true) {
        window_->PumpEvents();
        // Checked on each pass, drawn or not, so a loss of focus between two frames still leads to
        // a resume.
        TrackResume(window_->state().focused && window_->state().visible());
        if ((window_->closeRequested() && HandleCloseRequest()) || quitConfirmed()) {
            break;
        }
        // The game's own target rate counts when it is above zero; zero or less means the default.
        pacer.SetFullRate(Application::targetFrameRate > 0 ? Application::targetFrameRate
                                                           : kDefaultFrameRate);
        activity.pointerHeld = PointerHeld();
        // Running tasks advance with frames, so they count as activity even when the player does
        // nothing.
        activity.busy = runtime_->tasks().runningCount() > 0;
        const double now = std::chrono::duration<double>(Clock::now() - start).count();
        const FrameDecision frame = pacer.Decide(now, window_->state(), activity);
        activity.input = false;
        // Sleeps until an event comes or the pacer's time is up, then starts over, because the
        // event may have changed the window or asked to close.
        if (!frame.draw) {
            window_->WaitForEvent(frame.waitSeconds);
            continue;
        }
        Step(static_cast<float>(frame.deltaSeconds));
        window_->Present(*gl_);
    }
    // Written while the window is still open to ask; MakeDevice reads it at the next start.
    WindowPlacementFile::Write(Application::persistentDataPath(), window_->placement());
    // The pacer is no longer used from here on, so the deltas are measured from this moment.
    auto last = Clock::now();
    WaitForRunningSave([&] {
        // Keeps the window responding while the save finishes. Close requests are not looked at
        // again, as the game is already leaving.
        window_->PumpEvents();
        const auto now = Clock::now();
        Step(std::chrono::duration<float>(now - last).count());
        last = now;
        window_->Present(*gl_);
    });
    if (!DumpOnExit(err)) {
        return kScenarioFailed;
    }
    out << "Ran " << Time::frameCount() << " frames.\n";
    return 0;
}

// An empty path means no picture was asked for and counts as success. A failed write is reported
// and makes both loops return kScenarioFailed.
bool GameApp::DumpOnExit(std::ostream& err) {
    if (options_.dumpOnExit.empty()) {
        return true;
    }
    try {
        ScenarioRunner::SaveScreenshot(*renderer_, options_.dumpOnExit);
        return true;
    } catch (const std::exception& e) {
        err << "nail-atelier: cannot write " << options_.dumpOnExit << ": " << e.what() << "\n";
        return false;
    }
}
