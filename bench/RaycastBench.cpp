// Ray casts as the painter and the hand camera make them: one ray per pointer sample against a
// finger-sized mesh of about 5000 triangles, and through the painting camera into a scene of
// five nails and a hand. Each benchmark reports ns_per_ray.

#include "platform/math/Quaternion.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriangleBvh.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Used for the half turn from pole to pole (theta) and the full turn around the axis (phi) in
// Capsule.
constexpr float kPi = 3.14159265f;
constexpr int kNailLayer = 8;
constexpr int kFingerLayer = 12;

// A capsule along y (radius r, straight part of length 2h), front faces outwards:
// rings * segments * 2 triangles.
std::shared_ptr<Mesh> Capsule(float r, float h, int rings, int segments) {
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (int i = 0; i <= rings; ++i) {
        const float theta = kPi * i / rings;
        // Upper rows move up by h and lower rows down by h. The one band of quads where the sign
        // changes is stretched into the straight wall, so the wall costs no extra triangles. With
        // r = 0.5 and h = 1 the capsule spans y from -1.5 to 1.5.
        const float offset = theta < kPi / 2 ? h : -h;
        for (int k = 0; k <= segments; ++k) {
            const float phi = 2.0f * kPi * k / segments;
            vertices.push_back({r * std::sin(theta) * std::cos(phi), r * std::cos(theta) + offset,
                                r * std::sin(theta) * std::sin(phi)});
            uv.push_back({static_cast<float>(k) / segments, static_cast<float>(i) / rings});
        }
    }
    std::vector<int> triangles;
    const int row = segments + 1;
    for (int i = 0; i < rings; ++i) {
        for (int k = 0; k < segments; ++k) {
            const int a = i * row + k;
            const int b = a + row;
            // The edges a to a + 1 and a to b have a cross product pointing away from the axis.
            // BM_BvhRaycast5000 tests front faces only, so swapping two indices here would change
            // what its rays hit. At the top pole a and a + 1 share a position, so that row's first
            // triangles have no area.
            triangles.insert(triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
    auto mesh = std::make_shared<Mesh>("Finger");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A nail: a 4 x 4 grid of quads facing -z (32 triangles), 1 x 1.4 units.
std::shared_ptr<Mesh> Nail() {
    constexpr int n = 4;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (int y = 0; y <= n; ++y) {
        for (int x = 0; x <= n; ++x) {
            const float u = static_cast<float>(x) / n;
            const float v = static_cast<float>(y) / n;
            vertices.push_back({u - 0.5f, (v - 0.5f) * 1.4f, 0.0f});
            uv.push_back({u, v});
        }
    }
    std::vector<int> triangles;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int a = y * (n + 1) + x;
            const int c = a + n + 1;
            // Both triangles run in the direction whose edge cross product is -z, towards the
            // painting camera at z = -12. The vertices share one plane, so this order alone
            // decides which side is the front.
            triangles.insert(triangles.end(), {a, c + 1, a + 1, c + 1, a, c});
        }
    }
    auto mesh = std::make_shared<Mesh>("Nail");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

// A small generator with a fixed start value, so each new instance repeats the same sequence and
// runs stay comparable.
class Lcg {
public:
    float Next(float lo, float hi) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        // The top 24 bits give 0 to 16777215, which a float holds exactly. Dividing by 2^24 scales
        // them to a fraction below 1, which is then mapped from lo towards hi.
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }

private:
    std::uint64_t state_ = 2024;
};

// Rays from around the object towards points near its middle; most of them hit.
std::vector<Ray> RaysAt(Vector3 centre, float spread, float distance) {
    Lcg rng;
    std::vector<Ray> rays;
    for (int i = 0; i < 1024; ++i) {
        const Vector3 dir = Vector3(rng.Next(-1, 1), rng.Next(-1, 1), rng.Next(-1, 1)).normalized();
        const Vector3 target =
            centre + Vector3(rng.Next(-spread, spread), rng.Next(-spread, spread), 0.0f);
        // The origin lies distance units from the target and the ray points back at it. With
        // spread 0.6 and distance 5 each origin is over 4 units from the centre, well outside a
        // capsule that reaches 1.5 units.
        rays.emplace_back(target + dir * distance, -dir);
    }
    return rays;
}

// Runs castOne once per iteration and reports the mean wall time of one cast in nanoseconds.
template <class F>
void TimeRays(benchmark::State& state, F&& castOne) {
    // The clock starts after the caller has built its mesh and rays, so only the loop counts.
    // Dividing by the iteration count is right only while castOne makes a single cast.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        castOne();
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    state.counters["ns_per_ray"] = elapsed.count() / static_cast<double>(state.iterations());
}

void BM_BvhRaycast5000(benchmark::State& state) {
    const auto mesh = Capsule(0.5f, 1.0f, 50, 50);
    const TriangleBvh tree(mesh->vertices(), mesh->triangles());
    const std::vector<Ray> rays = RaysAt(Vector3::zero(), 0.6f, 5.0f);
    std::size_t i = 0;
    TimeRays(state, [&] {
        // The mask works as a modulo because 1024 is a power of two: when i is 1024, 1024 & 1023
        // is 0 and the first ray comes round again. A different ray count needs a different mask.
        const Ray& ray = rays[i++ & 1023];
        BvhHit hit;
        benchmark::DoNotOptimize(
            tree.Raycast(ray.origin, ray.direction, 100.0f, TriangleSides::Front, hit));
    });
    state.counters["triangles"] = tree.triangleCount();
}
BENCHMARK(BM_BvhRaycast5000);

void BM_BvhBuild5000(benchmark::State& state) {
    const auto mesh = Capsule(0.5f, 1.0f, 50, 50);
    const std::vector<int> triangles = mesh->triangles();
    for (auto _ : state) {
        // The tree is built and destroyed inside the loop, so its destruction is part of the
        // measured time. The capsule and the index list are prepared outside it.
        TriangleBvh tree(mesh->vertices(), triangles);
        benchmark::DoNotOptimize(tree.nodeCount());
    }
}
BENCHMARK(BM_BvhBuild5000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsRaycastFinger5000(benchmark::State& state) {
    Runtime runtime;
    runtime.CreateScene("Bench", 0);
    GameObject* finger = GameObject::Create("Finger");
    finger->transform().SetPositionAndRotation({0.3f, -0.2f, 2.0f}, Quaternion::Euler(10, 20, 30));
    finger->transform().SetLocalScale({1.0f, 1.2f, 0.8f});
    finger->AddComponent<MeshCollider>().sharedMesh = Capsule(0.5f, 1.0f, 50, 50);
    // Uses the same mesh, spread and distance as BM_BvhRaycast5000, so comparing the two shows
    // what going through the physics scene and a rotated, unevenly scaled object adds.
    const std::vector<Ray> rays = RaysAt(finger->transform().position(), 0.6f, 5.0f);
    std::size_t i = 0;
    TimeRays(state, [&] {
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(rays[i++ & 1023], hit, 500.0f));
    });
}
BENCHMARK(BM_PhysicsRaycastFinger5000);

// Five nails on layer 8 in front of a hand-sized capsule on layer 12, cast from the painting
// camera through screen points, with the mask given as the argument.
void BM_PhysicsRaycastHandScene(benchmark::State& state) {
    // Set before any nail position is turned into a screen point, because the pixel offsets below
    // are added to those points.
    Screen::SetSize(1280, 720);
    Runtime runtime;
    runtime.CreateScene("Bench", 0);
    GameObject* camObject = GameObject::Create("Painting Camera");
    camObject->transform().SetPosition({0, 0, -12});
    const Camera& camera = camObject->AddComponent<Camera>();
    GameObject* hand = GameObject::Create("Hand");
    hand->SetLayer(kFingerLayer);
    hand->transform().SetLocalScale({3.0f, 2.0f, 1.0f});
    hand->AddComponent<MeshCollider>().sharedMesh = Capsule(0.5f, 1.0f, 50, 50);
    const auto nailMesh = Nail();
    std::vector<Vector3> nailsOnScreen;
    for (int k = 0; k < 5; ++k) {
        GameObject* nail = GameObject::Create("Nail");
        nail->SetLayer(kNailLayer);
        // The centres lie at x = -1.6, -0.8, 0, 0.8 and 1.6. At half scale a nail is 0.5 wide,
        // which leaves gaps of 0.3. The hand's front reaches z = -0.5, so the nails at -0.6 stay
        // just in front of it.
        nail->transform().SetPosition({-1.6f + 0.8f * k, 2.2f, -0.6f});
        nail->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        nail->AddComponent<MeshCollider>().sharedMesh = nailMesh;
        nailsOnScreen.push_back(camera.WorldToScreenPoint(nail->transform().position()));
    }
    // Pointer samples around the nails, as a stroke makes them; some fall beside a nail.
    Lcg rng;
    std::vector<Vector3> points;
    for (int i = 0; i < 1024; ++i) {
        // Cycles through the nails, so consecutive rays aim at different ones: samples 0 to 4 take
        // nails 0 to 4 and sample 5 returns to the first.
        const Vector3 nail = nailsOnScreen[static_cast<std::size_t>(i) % nailsOnScreen.size()];
        // The window of 32 by 44 pixels has nearly the proportions of a nail, 1 to 1.4.
        points.push_back({nail.x + rng.Next(-16, 16), nail.y + rng.Next(-22, 22), 0});
    }
    const int mask = static_cast<int>(state.range(0));
    std::size_t i = 0;
    int hits = 0;
    TimeRays(state, [&] {
        RaycastHit hit;
        // The ray is made from its screen point inside the timed call, so ns_per_ray includes that
        // conversion. Adding the result to hits counts one for a hit and zero for a miss, and also
        // keeps the cast's result in use.
        hits += Physics::Raycast(camera.ScreenPointToRay(points[i++ & 1023]), hit, 500.0f, mask);
    });
    state.counters["hit_ratio"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
// The masks are bit sets: 1 << 8 is 256 for the nails alone and 1 << 12 is 4096 for the hand
// alone. The last run admits both, so the nearer nails compete with the hand behind them.
BENCHMARK(BM_PhysicsRaycastHandScene)
    ->Arg(1 << kNailLayer)
    ->Arg(1 << kFingerLayer)
    ->Arg(Physics::AllLayers);

} // namespace
