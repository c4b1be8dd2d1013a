// Component lookups on an object shaped like a UI row or a drawn mesh: a Transform and seven
// components. A hit asks for the last one through its base class, a miss for a type it lacks
// (the common case for the frame's per-object questions: is there a renderer, a light?).

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

#include <benchmark/benchmark.h>

namespace {

struct Row {
    Runtime runtime;
    GameObject* go = nullptr;

    Row() {
        runtime.CreateScene("Bench", 0);
        go = GameObject::Create("Row");
        go->AddComponent<RectTransform>();
        go->AddComponent<CanvasGroup>();
        go->AddComponent<LayoutElement>();
        go->AddComponent<Button>();
        go->AddComponent<MeshFilter>();
        go->AddComponent<Light>();
        go->AddComponent<Image>();
        go->AddComponent<MeshRenderer>();
    }
};

void BM_GetComponentHitThroughBase(benchmark::State& state) {
    Row row;
    for (auto _ : state) {
        benchmark::DoNotOptimize(row.go->GetComponent<Renderer>());
    }
}
BENCHMARK(BM_GetComponentHitThroughBase);

void BM_GetComponentMiss(benchmark::State& state) {
    Row row;
    for (auto _ : state) {
        benchmark::DoNotOptimize(row.go->GetComponent<Camera>());
    }
}
BENCHMARK(BM_GetComponentMiss);

void BM_GetComponentsMiss(benchmark::State& state) {
    Row row;
    for (auto _ : state) {
        benchmark::DoNotOptimize(row.go->GetComponents<Camera>());
    }
}
BENCHMARK(BM_GetComponentsMiss);

void BM_GetComponentInterface(benchmark::State& state) {
    Row row;
    for (auto _ : state) {
        benchmark::DoNotOptimize(row.go->GetComponent<ILayoutElement>());
    }
}
BENCHMARK(BM_GetComponentInterface);

} // namespace
