/*
 * Plays short scenario scripts on a runtime with a null graphics device and checks what the scene
 * saw of them, frame by frame. Play parses the text and hands it to a ScenarioRunner, which puts
 * input into the PointerFeed and steps the runtime. On each step the input hook passes the feed on
 * to RawInput, and the Recorder component notes the result in its Update. RawInput, Screen and
 * ComponentRegistry are global, so the fixture sets them up before any script runs and puts the
 * input and the screen size back afterwards.
 */
#include "ScenarioRunner.h"
#include "PointerFeed.h"
#include "ScenarioScript.h"
#include "support/TempDir.h"

#include "platform/input/RawInput.h"
#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullDevice.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the game saw of the pointer and the back key in one frame.
struct Seen {
    int frame;
    Vector3 pointer;
    // `down`, `up` and `back` are true only in the frame of the change, while `held` is the
    // lasting state. In the frame of a release `up` is true and `held` is already false.
    bool down, held, up, back;
    std::vector<TouchPhase> phases;
};

class Recorder : public Behaviour {
public:
    std::vector<Seen> seen;
    int total = 0;
    void Add(int n) { total += n; }
    // Makes Add reachable by name for the script's `call` command. It takes an int, so a call with
    // a string fails.
    static void RegisterMethods(MethodRegistry<Recorder>& r) { r.Method("Add", &Recorder::Add); }
    // Exposes `total` to the `dump` command, which writes it under "fields".
    void Fields(FieldVisitor& v) override { v.Field("total", total); }

protected:
    // Adds one entry per frame, so the size of `seen` is the number of frames that ran and
    // `seen[0]` is the first of them.
    void Update() override {
        std::vector<TouchPhase> phases;
        for (const Touch& t : RawInput::touches()) {
            phases.push_back(t.phase);
        }
        seen.push_back({Time::frameCount(), RawInput::mousePosition(),
                        RawInput::GetMouseButtonDown(0), RawInput::GetMouseButton(0),
                        RawInput::GetMouseButtonUp(0), RawInput::GetKeyDown(RawInput::kEscape),
                        phases});
    }
};

// A 400 x 300 screen seen by an orthographic camera that maps world x, y to the same screen
// pixels, and a 2 x 2 quad scaled to 40 x 40 at (300, 200).
class ScenarioRunnerTest : public ::testing::Test {
protected:
    Runtime runtime;
    NullDevice device;
    SceneRenderer renderer{device};
    PointerFeed feed;
    Recorder* recorder = nullptr;
    TempDir dir;

    ScenarioRunnerTest() {
        RawInput::Reset();
        Screen::SetSize(400, 300);
        ComponentRegistry::Register<Recorder>("Recorder");
        // Needed by the failure cases: with the type known, a call on an object that lacks it
        // reports "has no Camera" instead of an unknown component type.
        ComponentRegistry::Register<Camera>("Camera");
        runtime.CreateScene("Test", 0);
        // The feed publishes before RawInput begins its new frame, so a press is seen in the very
        // frame that the runner steps for it.
        runtime.SetInputHook([this] {
            feed.Publish(runtime.fixedDeltaTime());
            RawInput::NewFrame();
        });
        renderer.Install(runtime);
        GameObject* eye = GameObject::Create("Eye");
        eye->transform().SetPosition({200, 150, -10});
        Camera& camera = eye->AddComponent<Camera>();
        camera.orthographic = true;
        // This is half the visible height: 150 around the eye at y 150 covers 0 to 300. At 400 x
        // 300 the half width is 200, which around x 200 covers 0 to 400.
        camera.orthographicSize = 150;
        camera.clearFlags = CameraClearFlags::SolidColor;
        // Red is what the screenshot test looks for in its first pixel.
        camera.backgroundColor = {1, 0, 0, 1};
        recorder = &GameObject::Create("Holder")->AddComponent<Recorder>();
        GameObject* button = GameObject::Create("Button", &recorder->transform());
        button->transform().SetPosition({300, 200, 0});
        // The mesh runs from -1 to 1, so a scale of 20 makes it 40 units wide and high.
        button->transform().SetLocalScale({20, 20, 1});
        auto quad = std::make_shared<Mesh>("Quad");
        quad->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}});
        quad->SetTriangles({0, 1, 2, 1, 3, 2});
        button->AddComponent<MeshFilter>().sharedMesh = quad;
        button->AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>());
        // Lies 100 units left of the visible range, which starts at x 0, for the case that presses
        // an object off the screen.
        GameObject::Create("Away")->transform().SetPosition({-100, 50, 0});
    }
    ~ScenarioRunnerTest() override {
        RawInput::Reset();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // Each call gets a new runner, but the runtime, the feed and the recorder carry on, so `seen`
    // and `total` grow across calls within a test. A syntax error throws from Parse; a failure
    // while running comes back in the result.
    ScenarioResult Play(const std::string& script) {
        ScenarioRunner runner([this] { runtime.Step(); }, feed, &renderer, dir.Path().string());
        return runner.Run(ScenarioScript::Parse(script));
    }
};

TEST_F(ScenarioRunnerTest, TapPressesInOneFrameAndReleasesInTheNext) {
    ASSERT_TRUE(Play("tap 10 20\nwait").ok);
    const auto& s = recorder->seen;
    // The tap takes two frames and the wait one. The last frame shows that no touch lingers after
    // the release.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_TRUE(s[0].down);
    EXPECT_EQ(s[0].pointer, Vector3(10, 20, 0));
    EXPECT_EQ(s[0].phases, std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_TRUE(s[1].up);
    EXPECT_FALSE(s[1].held);
    EXPECT_EQ(s[1].phases, std::vector<TouchPhase>{TouchPhase::Ended});
    EXPECT_TRUE(s[2].phases.empty());
}

TEST_F(ScenarioRunnerTest, DragMovesInEqualStepsThenReleases) {
    ASSERT_TRUE(Play("drag 0 0 40 20 4").ok);
    const auto& s = recorder->seen;
    // One frame for the press, four for the moves and one for the release.
    ASSERT_EQ(s.size(), 6u);
    EXPECT_TRUE(s[0].down);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(s[i].held);
        // Each of the 4 steps covers (40 / 4, 20 / 4) = (10, 5), so frame 3 is at (30, 15). The
        // start point belongs to the press and is not a step.
        EXPECT_EQ(s[i].pointer, Vector3(10.0f * i, 5.0f * i, 0));
        EXPECT_EQ(s[i].phases, std::vector<TouchPhase>{TouchPhase::Moved});
    }
    EXPECT_TRUE(s[5].up);
    EXPECT_EQ(s[5].pointer, Vector3(40, 20, 0));
}

TEST_F(ScenarioRunnerTest, PressTapsTheCentreOfTheObjectOnScreen) {
    ASSERT_TRUE(Play("press \"Holder/Button\"").ok);
    ASSERT_FALSE(recorder->seen.empty());
    EXPECT_TRUE(recorder->seen[0].down);
    // The point is computed through the camera in floating point, hence the tolerance.
    EXPECT_NEAR(recorder->seen[0].pointer.x, 300.0f, 1e-3f);
    EXPECT_NEAR(recorder->seen[0].pointer.y, 200.0f, 1e-3f);
}

TEST_F(ScenarioRunnerTest, PressTapsTheCentreOfAnInterfaceElement) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* play = GameObject::Create("Play", &canvas->transform());
    auto& rect = play->AddComponent<RectTransform>();
    rect.SetSizeDelta({40, 20});
    rect.SetAnchoredPosition({50, 20});
    // Overlay elements ignore the cameras: moving the camera changes nothing.
    GameObject::Find("Eye")->transform().SetPosition({0, 0, -10});
    ASSERT_TRUE(Play("press \"Canvas/Play\"").ok);
    ASSERT_FALSE(recorder->seen.empty());
    // The canvas covers the 400 x 300 screen; the element sits (50, 20) from its centre.
    EXPECT_NEAR(recorder->seen[0].pointer.x, 250.0f, 1e-3f);
    EXPECT_NEAR(recorder->seen[0].pointer.y, 170.0f, 1e-3f);
}

TEST_F(ScenarioRunnerTest, KeyIsDownForOneFrame) {
    ASSERT_TRUE(Play("key Escape").ok);
    // A key takes two frames like a tap: one in which it goes down and one in which it is
    // released.
    ASSERT_EQ(recorder->seen.size(), 2u);
    EXPECT_TRUE(recorder->seen[0].back);
    EXPECT_FALSE(recorder->seen[1].back);
}

TEST_F(ScenarioRunnerTest, CallGoesThroughTheMethodTable) {
    ASSERT_TRUE(Play("call \"Holder\" Recorder Add 5\ncall \"Holder\" Recorder Add 2").ok);
    EXPECT_EQ(recorder->total, 7);
    EXPECT_TRUE(recorder->seen.empty()); // no frame ran
}

TEST_F(ScenarioRunnerTest, FailuresStopAtTheirLine) {
    struct Case {
        std::string script;
        int line;
        std::string message;
        std::size_t frames; // run before the failure
    };
    // In the first case the `wait 5` after the failing line would add five frames, so a count of 1
    // proves that the script stopped there. The other cases fail before any frame runs.
    const std::vector<Case> cases = {
        {"wait\nexpect-object \"Nope\"\nwait 5", 2, "line 2: no active object \"Nope\"", 1},
        {"call \"Holder\" Camera Render", 1, "line 1: \"Holder\" has no Camera", 0},
        {"call \"Holder\" NoSuchType M", 1, "line 1: no component type 'NoSuchType'", 0},
        {"call \"Holder\" Recorder Add \"x\"", 1,
         "line 1: the call Recorder.Add(string \"x\") failed", 0},
        {"press \"Away\"", 1, "line 1: \"Away\" is not on the screen", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        recorder->seen.clear();
        LogCapture quiet;
        const ScenarioResult r = Play(c.script);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(recorder->seen.size(), c.frames);
    }
}

// With an undrawn step only a wait's frames before its last two go through it: every command
// ends on drawn frames, which a screenshot or the next command's input sees.
TEST_F(ScenarioRunnerTest, OnlyAWaitsFramesBeforeItsLastTwoAreUndrawn) {
    struct Case {
        std::string script;
        int drawn;
        int undrawn;
    };
    // In the last case the hover draws 1 frame, the wait splits into 2 undrawn and 2 drawn, and
    // the screenshot steps none: 3 drawn, 2 undrawn. The drag with 2 steps draws press, 2 moves
    // and release, which makes 4.
    const std::vector<Case> cases = {
        {"wait 5", 2, 3},
        {"wait 2", 2, 0},
        {"wait", 1, 0},
        {"tap 1 1", 2, 0},
        {"drag 0 0 4 4 2", 4, 0},
        {"key Escape", 2, 0},
        {"hover 3 3\nwait 4\nscreenshot s.png", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        int drawn = 0;
        int undrawn = 0;
        ScenarioRunner runner(
            [&] {
                ++drawn;
                runtime.Step();
            },
            feed, &renderer, dir.Path().string());
        // Both steps advance the runtime alike and differ just in their counter, so the script
        // behaves the same whichever one a frame goes through.
        runner.SetUndrawnStep([&] {
            ++undrawn;
            runtime.Step();
        });
        ASSERT_TRUE(runner.Run(ScenarioScript::Parse(c.script)).ok);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(undrawn, c.undrawn);
    }
}

TEST_F(ScenarioRunnerTest, ScreenshotHasTheScreenSizeAndDumpHasTheFields) {
    // The size is changed before the screenshot, so the image must be 64 x 32 and not the
    // fixture's 400 x 300. The test creates neither `shots` nor `out`, so writing the files has to
    // take care of the folders.
    ASSERT_TRUE(Play("call \"Holder\" Recorder Add 3\nset-screen 64 32\n"
                     "screenshot shots/s.png\ndump \"Holder\" out/holder.json")
                    .ok);
    const auto png = File::ReadAllBytes((dir / "shots/s.png").string());
    ASSERT_TRUE(png);
    const auto image = DecodePng(*png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 32);
    // The null device shows what the camera cleared to.
    EXPECT_EQ(image->pixels[0], Color32(255, 0, 0, 255));
    const auto json = File::ReadAllText((dir / "out/holder.json").string());
    ASSERT_TRUE(json);
    // The 3 comes from the `call` on the first line of the script, so this covers the way from a
    // method call to a dumped field.
    EXPECT_NE(json->find("\"fields\": {\"total\": 3}"), std::string::npos) << *json;
}

} // namespace
