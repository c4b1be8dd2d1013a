// Decorations on the design scene: rebuilding a design with 5 nails x 10 stickers x 10
// rhinestones and rings on the four fingers (as opening a saved design does), the frame after it
// (every sticker lays its decal on its nail), and a steady frame with all of them drawn.

#include "BenchSupport.h"
#include "DesignSceneOptions.h"
#include "GameApp.h"

#include "game/core/CirkonItem.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/core/StikerItem.h"
#include "game/decorations/Jewel.h"
#include "game/decorations/StikerManager.h"
#include "game/hand/NokatBase.h"
#include "game/storage/Parser.h"
#include "platform/render/GlDevice.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kPerNail = 10;

NokatBase* Nail(int index) {
    GameObject* nail = ParserPlacement::getSakaObject(index);
    return nail != nullptr ? nail->GetComponent<NokatBase>() : nullptr;
}

// Places the decorations through the manager, spread over each nail, and returns each nail's
// captured record: what a saved design holds.
std::array<std::shared_ptr<NokatItem>, 5> PlaceAll(GameApp& app) {
    std::array<std::shared_ptr<NokatItem>, 5> records;
    for (int n = 1; n <= 5; ++n) {
        StikerManager::currentNail = &ParserPlacement::getSakaObject(n)->transform();
        for (int k = 0; k < kPerNail; ++k) {
            StikerItem sticker;
            sticker.texOffsetX = k % 8;
            sticker.texOffsetY = k / 8;
            GameObject* s = SC::stikerManager->AddSticker(sticker);
            s->transform().SetLocalScale(s->transform().localScale() * (0.5f + 0.05f * k));
            SC::stikerManager->AddCirkon(CirkonItem{});
        }
        if (n >= 2) {
            const auto rings = Parser::GetCategoryShop<JewelItem>("JEWELS");
            GameObject* slot = GameObject::Find("RingInstanca_" + std::to_string(n - 2));
            if (rings && !rings->empty() && slot != nullptr) {
                slot->GetComponent<Jewel>()->SetJewel((*rings)[std::size_t(n) % rings->size()]);
            }
        }
        records[static_cast<std::size_t>(n - 1)] = Nail(n)->GetNokatItem(false);
    }
    app.Step(1.0f / 60.0f);
    return records;
}

// The design scene started and its model set up; false (the benchmark skipped) when it cannot.
bool Started(GameApp& app, benchmark::State& state) {
    std::string error;
    if (!app.Start(&error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        app.Step(1.0f / 60.0f);
    }
    return true;
}

void BM_DecorationDesignRebuild(benchmark::State& state) {
    QuietLog quiet;
    GameApp app(DesignSceneOptions(true));
    if (!Started(app, state)) {
        return;
    }
    const auto records = PlaceAll(app);
    double decalFrameMs = 0.0;
    for (auto _ : state) {
        for (int n = 1; n <= 5; ++n) {
            Nail(n)->SetNokat(records[static_cast<std::size_t>(n - 1)], false);
        }
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        app.Step(1.0f / 60.0f); // the decals are laid and the old instances destroyed
        decalFrameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        state.ResumeTiming();
    }
    state.counters["next_frame_ms"] = decalFrameMs;
}
BENCHMARK(BM_DecorationDesignRebuild)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A steady frame with every decoration drawn (the whole-hand view), waited for on the GPU.
void BM_DecorationFrame(benchmark::State& state) {
    QuietLog quiet;
    GameApp app(DesignSceneOptions(false));
    if (!Started(app, state)) {
        return;
    }
    PlaceAll(app);
    for (int i = 0; i < 30; ++i) {
        app.Step(1.0f / 60.0f);
    }
    app.glDevice()->Finish();
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
        app.glDevice()->Finish();
    }
}
BENCHMARK(BM_DecorationFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
