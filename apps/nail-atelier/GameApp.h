#pragma once

#include "GameOptions.h"
#include "PointerFeed.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class AudioDevice;
class DataFolderLock;
class AudioEngine;
class EglContext;
class GlDevice;
class GraphicsDevice;
class Runtime;
class SceneRenderer;
class SdlWindow;
class TextEngine;
class UiRenderer;

// The game process: the window (or the headless context), the graphics device, the scene
// renderer with the interface drawn over it, the text and audio engines, the runtime with its
// first scene, and the frame loop. Owns all of them and tears them down in the safe order
// (renderers, scenes, engines, devices, context).
class GameApp {
public:
    static constexpr int kDefaultFrameRate = 60;
    // Exit codes besides 0.
    static constexpr int kScenarioFailed = 1;
    static constexpr int kSetupFailed = 2;
    // Another game holds the data folder.
    static constexpr int kDataFolderInUse = 3;
    // Quitting waits this long at most for a save in progress to finish.
    static constexpr double kQuitWaitSeconds = 5.0;

    explicit GameApp(GameOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Locks the data folder (failing when another game holds it), sets the folders, registers the
    // component types, makes the device and the renderer, sets the build list and asks for the
    // first scene, which loads after the first frame. False, with the reason in *error, when any of
    // it fails.
    bool Start(std::string* error);
    // Start, then the window loop or the headless run; returns the exit code. Results and
    // errors go to out and err.
    int Run(std::ostream& out, std::ostream& err);

    // One frame of deltaSeconds.
    void Step(float deltaSeconds);
    // A frame whose picture nothing reads (a scenario's wait before its last two): the same
    // logic and interface layout as Step, but the scene and the interface are drawn only while
    // the game itself reads a frame back at its end (a save takes its thumbnail, the photo
    // screen its photo). On a software rasteriser the drawing is most of a frame's cost.
    void StepUndrawn(float deltaSeconds);
    // The window's close button: true when the game may quit now. With unsaved changes in the
    // design scene it asks instead; a second request while asked quits.
    bool HandleCloseRequest();
    // The player confirmed quitting in that question.
    bool quitConfirmed() const;
    // Quitting: while a design is being saved, runs frame() until the save has finished, for at
    // most kQuitWaitSeconds, so that the save is not cut off before its last file.
    static void WaitForRunningSave(const std::function<void()>& frame);

    Runtime& runtime() const { return *runtime_; }
    PointerFeed& pointer() { return feed_; }
    // Null before Start.
    SceneRenderer* renderer() const { return renderer_.get(); }
    UiRenderer* uiRenderer() const { return uiRenderer_.get(); }
    AudioEngine* audio() const { return audio_.get(); }
    // The sound card when a window runs and one opened; else a NullAudioDevice.
    AudioDevice* audioDevice() const { return audioDevice_.get(); }
    GraphicsDevice* device() const { return device_.get(); }
    // Null for the null device.
    GlDevice* glDevice() const { return gl_; }
    const GameOptions& options() const { return options_; }

private:
    bool LockDataFolder(std::string* error);
    bool MakeDevice(std::string* error);
    bool MakeTextEngine(std::string* error);
    void MakeAudio();
    bool LoadFirstScene(std::string* error);
    int RunHeadless(std::ostream& out, std::ostream& err);
    int RunWindow(std::ostream& out, std::ostream& err);
    bool DumpOnExit(std::ostream& err);
    // The runtime's render hook: the frame drawn, or only the interface laid out when it may
    // stay undrawn.
    void DrawFrame();
    // A task that reads this frame's pixels at its end runs; a new reader of drawn frames in the
    // game must be named here.
    static bool FrameReadBack();
    // The start, and the window coming back (focused and shown after it was not), are resumes
    // for the daily gifts, handed to the scene's GiftLogic once there is one.
    void TrackResume(bool windowActive);
    void DeliverResume();

    GameOptions options_;
    // Held for the whole run and released last, after the settings are closed.
    std::unique_ptr<DataFolderLock> folderLock_;
    bool folderInUse_ = false;
    // Declared so that they are destroyed bottom-up: interface renderer, renderer, runtime
    // (the scenes' labels and sources still reach the engines), audio and text engines, audio
    // device, graphics device, context.
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<EglContext> egl_;
    std::unique_ptr<GraphicsDevice> device_;
    GlDevice* gl_ = nullptr;
    std::unique_ptr<AudioDevice> audioDevice_;
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<UiRenderer> uiRenderer_;
    PointerFeed feed_;
    float frameDelta_ = 0.0f;
    // False during StepUndrawn.
    bool drawing_ = true;
    bool resumePending_ = true;
    bool windowActive_ = true;
};
