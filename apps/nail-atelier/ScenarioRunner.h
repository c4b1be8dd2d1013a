#pragma once

#include "ScenarioScript.h"
#include "platform/math/Vector2.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class GameObject;
class PointerFeed;
class SceneRenderer;

struct ScenarioResult {
    bool ok = true;
    int line = 0;
    std::string message;
};

// Plays scenario commands frame by frame. Input goes through the device (PointerFeed and
// RawInput), so the game sees exactly what a finger or a key would give it; only `call` reaches
// into the game, through the method table as a button's click action does.
//
// Frames: `wait N` runs N frames; `tap` presses in one frame and releases in the next; `drag`
// presses at the start, moves in `frames` equal steps (one frame each) and releases at the end
// in a further frame; `key` is pressed for one frame; the other commands run no frame. With an
// undrawn step, a wait's frames before its last two run through it; every other frame is drawn,
// so the screen after each command shows what it would if every frame had been drawn.
class ScenarioRunner {
public:
    // step runs one frame. renderer may be null (screenshots then fail). Relative file names
    // go to outputDir (the working directory when empty).
    ScenarioRunner(std::function<void()> step, PointerFeed& feed, SceneRenderer* renderer,
                   std::string outputDir = {});

    // A frame whose picture nothing reads (GameApp::StepUndrawn); without one, step.
    void SetUndrawnStep(std::function<void()> step) { undrawnStep_ = std::move(step); }

    // Stops at the first failing command and reports its line.
    ScenarioResult Run(const std::vector<ScenarioCommand>& commands);

    // The centre of the object's screen rectangle: an interface element's rectangle, else its
    // renderer's bounds (or its position) projected through the topmost camera that shows its
    // layer. None when that centre is not on the screen.
    static std::optional<Vector2> ScreenCentre(const GameObject& object);
    // Writes the frame last drawn on the screen as a PNG; throws on failure.
    static void SaveScreenshot(SceneRenderer& renderer, const std::string& path);

private:
    void Execute(const ScenarioCommand& c);
    void Tap(Vector2 at);
    void Drag(Vector2 from, Vector2 to, int frames);
    void Screenshot(const ScenarioCommand& c);
    void Dump(const ScenarioCommand& c);
    void Call(const ScenarioCommand& c);
    GameObject& Require(const ScenarioCommand& c) const;
    std::string Resolve(const std::string& file) const;

    std::function<void()> step_;
    std::function<void()> undrawnStep_;
    PointerFeed& feed_;
    SceneRenderer* renderer_;
    std::string outputDir_;
    bool drawn_ = false;
};
