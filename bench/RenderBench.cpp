/*
 * Measures drawing through an EGL context in two ways: the steady cost of a frame, and the time
 * from no context to a first pixel read back. Both benchmarks draw the same BenchScene, whose
 * camera renders into an off-screen target, and a frame happens when Runtime::Step calls the
 * installed SceneRenderer. The order of setup matters: context, device, runtime and scene,
 * renderer, then the objects. BM_SceneFrame sets this up once and times repeated steps, while
 * BM_TimeToFirstFrame repeats the setup in each iteration.
 */
#include "platform/io/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlDevice.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Benchmarks get no asset path from the build; the packaged assets sit beside this folder.
std::string AssetDir() {
    return std::string(NA_ASSET_DIR);
}

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kMeshes = 20;
constexpr int kRings = 28; // a sphere of 2 * 28 * 28 = 3136 triangles

// Twenty lit spheres in the game's shaders before a camera that draws into a 1280 x 720 target.
struct BenchScene {
    // Initialised before the constructor body runs, so the camera can take it as its target.
    // BM_TimeToFirstFrame later reads its pixel from here.
    std::shared_ptr<RenderTexture> target = std::make_shared<RenderTexture>(kWidth, kHeight, 24);
    std::vector<std::shared_ptr<Material>> materials;

    // Creates its objects without naming a scene, so both callers create the runtime's scene
    // first. The struct itself keeps only the target and the materials.
    explicit BenchScene(std::shared_ptr<Texture2D> painting) {
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0, 0, -9});
        Camera& camera = eye->AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.targetTexture = target;
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({40, -30, 0});
        sun->AddComponent<Light>();

        const char* shaders[] = {"Nail", "Skin", "Gem", "Standard", "Polish"};
        // One mesh serves all twenty spheres, while each has a material of its own. If each sphere
        // is drawn once, a frame has 20 * 3136 = 62720 triangles.
        auto mesh = PrimitiveMeshes::Sphere(kRings, 0.7f);
        for (int k = 0; k < kMeshes; ++k) {
            auto material = std::make_shared<Material>(shaders[k % 5]);
            material->SetTexture("_zacrtanje", painting);
            // Only the fifth shader, at k = 4, 9, 14 and 19, goes to the transparent queue, so a
            // frame exercises both queues.
            material->renderQueue =
                k % 5 == 4 ? Material::kTransparentQueue : Material::kGeometryQueue;
            materials.push_back(material);
            GameObject* go = GameObject::Create("Sphere " + std::to_string(k));
            // Four rows of five: x runs from -3.2 to 3.2 by column and y from -2.25 to 2.25 by
            // row. The column also picks the shader, so spheres above each other share one.
            go->transform().SetPosition(
                {float(k % 5) * 1.6f - 3.2f, float(k / 5) * 1.5f - 2.25f, 0});
            go->AddComponent<MeshFilter>().sharedMesh = mesh;
            go->AddComponent<MeshRenderer>().SetSharedMaterial(material);
        }
    }
};

std::shared_ptr<Texture2D> Painting() {
    auto painting = std::make_shared<Texture2D>(512, 512);
    painting->SetPixels32(std::vector<Color32>(512 * 512, Color32(200, 30, 80, 255)));
    painting->Apply();
    return painting;
}

// Steady frames: the whole runtime frame with the renderer as its hook, waited for on the GPU.
void BM_SceneFrame(benchmark::State& state) {
    std::string error;
    // Without a context no GL call can work, so the benchmark reports the error and leaves before
    // a device is made.
    auto context = EglContext::Create(&error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    Application::SetAssetsPath(AssetDir());
    Screen::SetSize(kWidth, kHeight);
    auto device = GlDevice::Create({}, &error);
    Runtime runtime;
    runtime.CreateScene("Bench", 0);
    // The renderer refers to the device, which is declared earlier and therefore destroyed later.
    // The context, declared first of all, outlives both.
    SceneRenderer renderer(*device);
    renderer.Install(runtime);
    BenchScene scene(Painting());
    runtime.Step(); // shaders and uploads happen once, outside the timing
    // Waits for the warm-up frame's GPU work, which would otherwise run on into the first timed
    // frame.
    device->Finish();

    // The device's count is a running total, so its value after the warm-up is subtracted to leave
    // the timed frames only.
    const std::uint64_t trianglesBefore = device->stats().triangles;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        runtime.Step();
        // GL queues its commands, so without this wait the loop would mostly time their
        // submission.
        device->Finish();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double frames = double(state.iterations());
    state.counters["frame_ms"] = seconds * 1e3 / frames;
    state.counters["triangles_per_frame"] =
        double(device->stats().triangles - trianglesBefore) / frames;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to a drawn frame read back: context, device, shader builds, uploads, one frame.
void BM_TimeToFirstFrame(benchmark::State& state) {
    Application::SetAssetsPath(AssetDir());
    Screen::SetSize(kWidth, kHeight);
    // Made before the loop, so filling the pixels in memory is not part of the first-frame time.
    const auto painting = Painting();
    double totalSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        auto context = EglContext::Create(&error);
        if (!context) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto device = GlDevice::Create({}, &error);
        {
            // The inner block destroys the scene and the renderer before device.reset(), since the
            // renderer holds a reference to the device.
            Runtime runtime;
            runtime.CreateScene("Bench", 0);
            SceneRenderer renderer(*device);
            renderer.Install(runtime);
            BenchScene scene(painting);
            runtime.Step();
            Texture2D pixel(1, 1);
            // Reading one pixel from the middle, at (640, 360), is enough to make GL finish the
            // drawing that affects it.
            renderer.ReadPixels(scene.target.get(), {kWidth / 2, kHeight / 2, 1, 1}, pixel, 0, 0);
            benchmark::DoNotOptimize(pixel.GetPixel(0, 0));
        }
        device.reset();
        // The clock is read after the scene and the device are gone, so their teardown is
        // included. The context is destroyed only at the end of the iteration and is not part of
        // this sum.
        totalSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["first_frame_ms"] = totalSeconds * 1e3 / double(state.iterations());
}
// Fixed at five iterations, as each one rebuilds everything.
BENCHMARK(BM_TimeToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
