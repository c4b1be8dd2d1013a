/*
 * Executes parsed scenario commands one after another, driving the program through a step callback
 * that runs one frame. Input commands set the device state and then step, so the frame sees the
 * new input; the checks, dumps and calls look up a scene object by path and act on it directly.
 * Failures travel as exceptions from the helpers up to Run, which turns the first one into a
 * result with its script line. The drawn_ flag records whether the screen holds a picture of the
 * current size, which a screenshot relies on.
 */
#include "ScenarioRunner.h"

#include "JsonDump.h"
#include "PointerFeed.h"
#include "platform/input/RawInput.h"
#include "platform/io/File.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PersistentCall.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <limits>
#include <variant>

namespace {

// The camera drawn last (on top) that shows the layer on the screen.
const Camera* CameraShowing(int layer) {
    const auto cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera* camera = *it;
        // A camera with a target texture draws into that texture and not on the screen, so it is
        // passed over. The mask has one bit per layer: layer 8 tests bit value 256.
        if (!camera->targetTexture && (camera->cullingMask & (1 << layer)) != 0) {
            return camera;
        }
    }
    return nullptr;
}

// World points whose projection frames the object: its mesh bounds' corners, or its position.
std::vector<Vector3> OutlineOf(const GameObject& go) {
    const auto* filter = go.GetComponent<MeshFilter>();
    // Without a mesh and a renderer there are no bounds to frame, so the position stands in as the
    // single point.
    if (filter == nullptr || !filter->sharedMesh || go.GetComponent<Renderer>() == nullptr) {
        return {go.transform().position()};
    }
    const Bounds& b = filter->sharedMesh->bounds();
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the sign on each axis, so 0 to 7 visit every corner: i =
        // 5 (binary 101) gives +x, -y, +z. Each corner is transformed by itself, which keeps the
        // outline right for a rotated or scaled object.
        const Vector3 local{b.center.x + ((i & 1) != 0 ? b.extents.x : -b.extents.x),
                            b.center.y + ((i & 2) != 0 ? b.extents.y : -b.extents.y),
                            b.center.z + ((i & 4) != 0 ? b.extents.z : -b.extents.z)};
        corners.push_back(go.transform().TransformPoint(local));
    }
    return corners;
}

// The far edges are excluded: on a screen 1920 wide, x = 0 is on it and x = 1920 is not.
std::optional<Vector2> OnScreen(Vector2 point) {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    if (point.x < 0.0f || point.y < 0.0f || point.x >= w || point.y >= h) {
        return std::nullopt;
    }
    return point;
}

} // namespace

// The feed is kept by reference and the renderer as a plain pointer, so both must outlive the
// runner.
ScenarioRunner::ScenarioRunner(std::function<void()> step, PointerFeed& feed,
                               SceneRenderer* renderer, std::string outputDir)
    : step_(std::move(step)), feed_(feed), renderer_(renderer), outputDir_(std::move(outputDir)) {}

ScenarioResult ScenarioRunner::Run(const std::vector<ScenarioCommand>& commands) {
    for (const ScenarioCommand& c : commands) {
        try {
            Execute(c);
        } catch (const ScenarioError& e) {
            // A ScenarioError already carries its line. Any other standard exception knows nothing
            // of the script, so the handler below adds the line of the command that was running.
            return {false, e.line(), e.what()};
        } catch (const std::exception& e) {
            return {false, c.line, "line " + std::to_string(c.line) + ": " + e.what()};
        }
    }
    return {};
}

void ScenarioRunner::Execute(const ScenarioCommand& c) {
    auto frame = [this] {
        step_();
        drawn_ = true;
    };
    switch (c.op) {
    case ScenarioOp::Wait:
        // A drawn frame shows what the frame before it laid out (a camera picture in the
        // interface gets its texture when the interface is drawn), so the last two are drawn.
        for (int i = 0; i < c.frames; ++i) {
            // For wait 5, frames 0 to 2 go undrawn and frames 3 and 4 are drawn; wait 1 and wait 2
            // draw all their frames.
            if (i + 2 < c.frames && undrawnStep_) {
                undrawnStep_();
            } else {
                frame();
            }
        }
        break;
    case ScenarioOp::Tap:
        Tap(c.from);
        break;
    case ScenarioOp::Hover:
        // Moves the pointer without a press. The feed ignores the move for touch 0 unless that
        // finger is down, so hovering starts no touch.
        feed_.PointerMove(c.from);
        step_();
        drawn_ = true;
        break;
    case ScenarioOp::Drag:
        Drag(c.from, c.to, c.frames);
        break;
    case ScenarioOp::Press: {
        const GameObject& target = Require(c);
        // Taken before any input is sent, so a target off the screen fails without a stray press.
        const auto centre = ScreenCentre(target);
        if (!centre) {
            throw ScenarioError(c.line, "\"" + c.path + "\" is not on the screen");
        }
        Tap(*centre);
        break;
    }
    case ScenarioOp::Key:
        // A frame follows the press and another the release, so each change is seen by a frame of
        // its own.
        RawInput::PressKey(c.key);
        frame();
        RawInput::ReleaseKey(c.key);
        frame();
        break;
    case ScenarioOp::Screenshot:
        Screenshot(c);
        break;
    case ScenarioOp::ExpectObject:
        Require(c);
        break;
    case ScenarioOp::ExpectNoObject:
        if (GameObject::Find(c.path) != nullptr) {
            throw ScenarioError(c.line, "\"" + c.path + "\" is still there");
        }
        break;
    case ScenarioOp::Dump:
    case ScenarioOp::DumpTree:
        Dump(c);
        break;
    case ScenarioOp::Call:
        Call(c);
        break;
    case ScenarioOp::SetScreen:
        Screen::SetSize(c.width, c.height);
        drawn_ = false; // the last frame has the old size
        break;
    }
}

// The step between down and up keeps the button held for a whole frame; without it the press and
// release would fall into the same one.
void ScenarioRunner::Tap(Vector2 at) {
    feed_.PointerDown(at);
    step_();
    feed_.PointerUp(at);
    step_();
    drawn_ = true;
}

// Takes frames + 2 steps. From (0, 0) to (100, 0) in 4 frames, the press is one step, the moves
// reach x = 25, 50, 75 and 100, and the release is the last. frames must be at least 1 for the
// pointer to travel before the release; the script reader enforces that.
void ScenarioRunner::Drag(Vector2 from, Vector2 to, int frames) {
    feed_.PointerDown(from);
    step_();
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        feed_.PointerMove(from + (to - from) * t);
        step_();
    }
    feed_.PointerUp(to);
    step_();
    drawn_ = true;
}

// Turns a failed lookup into an error with the script line, so callers can use the reference
// without a null check.
GameObject& ScenarioRunner::Require(const ScenarioCommand& c) const {
    GameObject* found = GameObject::Find(c.path);
    if (found == nullptr) {
        throw ScenarioError(c.line, "no active object \"" + c.path + "\"");
    }
    return *found;
}

// With the output directory "out", "shots/a.png" becomes "out/shots/a.png"; an absolute path is
// left as it is.
std::string ScenarioRunner::Resolve(const std::string& file) const {
    const std::filesystem::path p(file);
    if (p.is_absolute() || outputDir_.empty()) {
        return file;
    }
    return (std::filesystem::path(outputDir_) / p).string();
}

void ScenarioRunner::Screenshot(const ScenarioCommand& c) {
    if (renderer_ == nullptr) {
        throw ScenarioError(c.line, "no renderer to take a screenshot with");
    }
    // Also the case after a change of screen size. A screenshot can therefore advance the game by
    // one frame.
    if (!drawn_) {
        step_(); // nothing drawn yet: draw the first frame
        drawn_ = true;
    }
    SaveScreenshot(*renderer_, Resolve(c.file));
}

void ScenarioRunner::Dump(const ScenarioCommand& c) {
    const GameObject& target = Require(c);
    const std::string path = Resolve(c.file);
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent folder, so there is nothing to create.
    if (!folder.empty()) {
        File::CreateDirectory(folder);
    }
    File::WriteAllTextAtomic(path, c.op == ScenarioOp::DumpTree ? JsonDump::DumpTree(target)
                                                                : JsonDump::Dump(target));
}

namespace {

// The command as a button's click action: target, component type, method, one argument.
PersistentCall ClickActionOf(const ScenarioCommand& c, GameObject& target) {
    PersistentCall call;
    call.target = &target;
    call.component = c.type;
    call.method = c.method;
    // The kind decides which alternative is read from the variant, and the two must agree, since
    // std::get throws on a mismatch. The text in call.argument tells which typed field holds the
    // value; without an argument these fields keep their defaults.
    const Argument::Value& v = c.argument.value();
    switch (c.argument.kind()) {
    case Argument::Kind::Int:
        call.argument = "int";
        call.intArgument = std::get<int>(v);
        break;
    case Argument::Kind::Float:
        call.argument = "float";
        call.floatArgument = std::get<float>(v);
        break;
    case Argument::Kind::String:
        call.argument = "string";
        call.stringArgument = std::get<std::string>(v);
        break;
    case Argument::Kind::Bool:
        call.argument = "bool";
        call.boolArgument = std::get<bool>(v);
        break;
    case Argument::Kind::None:
    case Argument::Kind::Object: // scripts name no objects as arguments
        break;
    }
    return call;
}

} // namespace

void ScenarioRunner::Call(const ScenarioCommand& c) {
    GameObject& target = Require(c);
    // Checked here too, so the failure names the script line and not only the log.
    const ComponentType* type = ComponentRegistry::Find(c.type);
    if (type == nullptr) {
        throw ScenarioError(c.line, "no component type '" + c.type + "'");
    }
    bool has = false;
    for (std::size_t i = 0; i < target.componentCount() && !has; ++i) {
        has = type->isInstance(target.GetComponentAt(i));
    }
    if (!has) {
        throw ScenarioError(c.line, "\"" + c.path + "\" has no " + c.type);
    }
    if (!ClickActionOf(c, target).Invoke()) {
        throw ScenarioError(c.line, "the call " + c.type + "." + c.method + "(" +
                                        c.argument.Describe() + ") failed");
    }
}

// Interface elements already have a screen rectangle, while other objects must be projected
// through a camera. Either way the result is checked against the current screen size.
std::optional<Vector2> ScenarioRunner::ScreenCentre(const GameObject& object) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (rect != nullptr && object.GetComponentInParent<Canvas>() != nullptr) {
        // An element of an overlay canvas: its world rectangle is in screen pixels once the
        // layout is current.
        Canvas::ForceUpdateCanvases();
        return OnScreen(rect->worldRect().center());
    }
    const Camera* camera = CameraShowing(object.layer());
    if (camera == nullptr) {
        return std::nullopt;
    }
    // Starts inside out, so the first point in front of the camera sets both corners.
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    bool any = false;
    for (const Vector3 world : OutlineOf(object)) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        // The projection of a point behind the camera is mirrored and would stretch the box. An
        // object partly behind is framed by its remaining corners.
        if (screen.z <= 0.0f) {
            continue; // behind the camera
        }
        low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
        high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
        any = true;
    }
    if (!any) {
        return std::nullopt;
    }
    // The middle of the box in pixels: corners (100, 200) and (300, 260) give (200, 230). An
    // object partly in view still yields none if this middle lies outside.
    return OnScreen((low + high) * 0.5f);
}

void ScenarioRunner::SaveScreenshot(SceneRenderer& renderer, const std::string& path) {
    const int w = Screen::width();
    const int h = Screen::height();
    // RGB24 has no alpha channel, so the PNG is opaque whatever alpha the frame holds.
    Texture2D picture(w, h, TextureFormat::RGB24);
    // Fails before any folder or file is touched.
    if (!renderer.ReadPixels(nullptr, {0, 0, w, h}, picture, 0, 0)) {
        throw std::runtime_error("cannot read the screen back");
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty()) {
        File::CreateDirectory(folder);
    }
    File::WriteAllBytesAtomic(path, picture.EncodeToPNG());
}
