// The whole design save, from the save task's start to the thumbnail written, in headless GL:
// design file, ten nail PNGs, index, thumbnail capture, quarter-size resize and thumbnail PNG,
// each reported as a counter (milliseconds per save).

#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/hand/NokatBase.h"
#include "game/hand/SakaBase.h"
#include "game/storage/Parser.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A phone screen: the thumbnail is read back at full size and written at 270 x 480.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// BuildScene creates one object for each name in this order, and the index also sets the nail's
// place and the seeds of its textures.
const std::array<std::string, 5> kNailNames = {"1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ",
                                               "3MiddleEdgeNAIL_OBJ", "4RingEdgeNAIL_OBJ",
                                               "5PinkyEdgeNAIL_OBJ"};

std::string AssetDir() {
    return std::string(NA_ASSET_DIR);
}

// Derives from ParserPlacement only to call its ClearSceneObjectLists. BM_SaveDesign runs it
// before the scene is built and again after it has gone, so entries from one run do not reach the
// next.
struct PlacementReset : ParserPlacement {
    static void Run() { ClearSceneObjectLists(); }
};

// A painted nail: a gradient of polish with a few strokes and a clear border.
std::shared_ptr<Texture2D> Painted(int size, int seed) {
    auto tex = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = float(x) / size;
            const float v = float(y) / size;
            Color32 c(static_cast<std::uint8_t>(200 * u + 20 + seed * 7),
                      static_cast<std::uint8_t>(60 + 90 * v), static_cast<std::uint8_t>(180), 255);
            // Draws one wavy line, 0.06 of the width across, whose centre swings 0.1 to either
            // side of the middle. With size 512 and seed 0 the bottom row has it at x = 241 to
            // 271. The seed shifts the wave, so the nails differ.
            if (std::fabs(u - 0.5f - 0.1f * std::sin(v * 9.0f + seed)) < 0.03f) {
                c = {30, 20, 160, 255};
            }
            // Distance to the nearest border as a fraction of the size. At 512 pixels the columns
            // 0 to 51 and 461 to 511 become clear. Only alpha changes, so the gradient stays in
            // the colour channels there.
            const float edge = std::fmin(std::fmin(u, 1 - u), std::fmin(v, 1 - v));
            if (edge < 0.1f) {
                c.a = 0;
            }
            pixels[static_cast<std::size_t>(x + y * size)] = c;
        }
    }
    tex->SetPixels32(pixels);
    tex->Apply(false);
    return tex;
}

// Creates its objects without naming a scene, so it has to run after CreateScene. It also comes
// before the warm-up step, which then covers the first use of these meshes, materials and
// textures.
void BuildScene() {
    GameObject* holder = GameObject::Create("HolderNoktiMesh");
    GameObject::Create("New1", &holder->transform())->AddComponent<MeshFilter>().sharedMesh =
        PrimitiveMeshes::Sphere(20, 0.3f);
    GameObject* thumb = GameObject::Create("ThumbCamera");
    thumb->transform().SetPosition({0, 0, -8});
    Camera& camera = thumb->AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({40, -30, 0});
    sun->AddComponent<Light>();
    GameObject* skin = GameObject::Create("femaleHand");
    skin->AddComponent<MeshFilter>().sharedMesh =
        PrimitiveMeshes::Sphere(96, 2.5f); // ~37 000 triangles
    auto skinMaterial = std::make_shared<Material>("Skin");
    skinMaterial->SetTexture("_MainTex", Painted(1024, 0));
    skin->AddComponent<MeshRenderer>().SetSharedMaterial(skinMaterial);
    // This component runs the save: BM_SaveDesign finds the object by its name and starts the
    // coroutine on it.
    skin->AddComponent<SakaBase>();
    const auto nailMesh = PrimitiveMeshes::Sphere(20, 0.3f);
    for (std::size_t i = 0; i < kNailNames.size(); ++i) {
        GameObject* nail = GameObject::Create(kNailNames[i]);
        nail->transform().SetPosition({float(i) * 0.8f - 1.6f, 2.0f, -2.6f});
        nail->AddComponent<MeshFilter>().sharedMesh = nailMesh;
        nail->AddComponent<MeshRenderer>().SetSharedMaterial(std::make_shared<Material>("Nail"));
        auto& nokat = nail->AddComponent<NokatBase>();
        // Each nail gets a 512 painting and a 256 glitter mask, and two textures on five nails
        // make the ten nail PNGs. The seeds i and i + 3 differ, so the two are not the same
        // picture at two sizes.
        nokat.SetTexCrtanje(Painted(512, int(i)));
        nokat.SetTexMaskaSljokice(Painted(256, int(i) + 3));
    }
}

void BM_SaveDesign(benchmark::State& state) {
    std::string error;
    auto context = EglContext::Create(&error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Collects log messages during the run. The error check after the loop reads them back.
    LogCapture quiet;
    Application::SetAssetsPath(AssetDir());
    // The process id in the name keeps two runs at the same time from sharing a folder.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("na-savebench-" + std::to_string(::getpid()));
    // The whole tree is created before the first save, outside the timing.
    std::filesystem::create_directories(data / "Save/XML");
    std::filesystem::create_directories(data / "Save/Textures");
    Application::SetPersistentDataPath(data.string());
    PlayerPrefs::Open((data / "prefs.sqlite").string());
    GlobalVariables::isModelNail = true;
    PlacementReset::Run();
    Screen::SetSize(kWidth, kHeight);
    auto device = GlDevice::Create({}, &error);
    {
        // The block ends the runtime and the renderer while the device they draw with still
        // exists, and before the settings store is closed and the folder removed.
        Runtime runtime;
        runtime.CreateScene("FARBANJE scena", 1);
        SceneRenderer renderer(*device);
        renderer.Install(runtime);
        BuildScene();
        runtime.Step(); // shaders and uploads happen once, outside the timing
        // The pointer belongs to the scene, so it is valid only until this block destroys the
        // runtime.
        SakaBase* hand = GameObject::Find("femaleHand")->GetComponent<SakaBase>();

        SaveDesignTimings sum;
        double total = 0;
        for (auto _ : state) {
            // Every save starts from the same index, so the index step does not grow.
            Parser::listSaveItem.reset();
            // Started anew for each save, after the list has been reset, so the reset does not
            // count towards total_ms.
            const auto start = std::chrono::steady_clock::now();
            const Coroutine save = hand->StartCoroutine(hand->SaveDesign());
            // The save is a coroutine that continues as the runtime steps, so frames are run until
            // it reports done. Those frames are part of total_ms, which can therefore exceed the
            // sum of the separate steps.
            while (!save.isDone()) {
                runtime.Step();
            }
            // Waits for GPU work still queued by the last frame, so that it is charged to this
            // save and not to the next.
            device->Finish();
            total +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            // Holds the timings of the latest save only, so they are added up after each save has
            // finished and before another starts.
            const SaveDesignTimings& t = hand->lastSaveTimings();
            sum.xml += t.xml;
            sum.nailPngs += t.nailPngs;
            sum.index += t.index;
            sum.capture += t.capture;
            sum.resize += t.resize;
            sum.thumbnail += t.thumbnail;
        }
        // Turns the sums into means per save: three saves of 40, 50 and 60 ms give a total_ms of
        // 50.
        const double n = double(state.iterations());
        state.counters["total_ms"] = total / n;
        state.counters["xml_ms"] = sum.xml / n;
        state.counters["nail_pngs_ms"] = sum.nailPngs / n;
        state.counters["index_ms"] = sum.index / n;
        state.counters["capture_ms"] = sum.capture / n;
        state.counters["resize_ms"] = sum.resize / n;
        state.counters["thumbnail_png_ms"] = sum.thumbnail / n;
        // A save that logged an error may have skipped work and look fast, so the run is marked as
        // failed with the first message instead of reporting its times.
        if (quiet.Messages(LogType::Error).size() > 0) {
            state.SkipWithError(quiet.Messages(LogType::Error).front().c_str());
        }
    }
    PlayerPrefs::Close();
    PlacementReset::Run();
    Application::SetPersistentDataPath("");
    // Comes last, after PlayerPrefs::Close, because the settings database lies in this folder.
    std::filesystem::remove_all(data);
}
// Real time is used because the save waits for the GPU and for files, which the thread's CPU time
// would not show.
BENCHMARK(BM_SaveDesign)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
