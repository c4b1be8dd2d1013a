// The main menu's gallery with 200 saved designs, scrolled from its start to its end in five
// seconds: every frame's time, the worst one, and how many thumbnails were read (only those
// that came near the view should be).

#include "BenchSupport.h"
#include "GameApp.h"
#include "GameOptions.h"

#include "game/core/SC.h"
#include "game/menus/Menu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ScrollManager.h"
#include "game/storage/LazyLoadManager.h"
#include "game/storage/Parser.h"
#include "game/storage/SaveFiles.h"
#include "platform/io/File.h"
#include "platform/io/PngCodec.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ScrollRect.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

namespace {

// The gallery's size, used both for the files written and for the list entries, so the two cannot
// drift apart.
constexpr int kDesigns = 200;
constexpr int kScrollFrames = 300;
constexpr const char* kContent = "Canvas/LoadMenu/Gallery/Scroll View/Viewport/Content";

GameOptions MenuOptions() {
    GameOptions o;
    o.headless = true;
    o.nullDevice = true;
    o.assetsDir = BenchAssetDir();
    o.dataDir = (std::filesystem::temp_directory_path() / "nail-atelier-bench-gallery").string();
    o.scene = "Meni scena";
    return o;
}

// Thumbnails as the game writes them at 1280 x 720: a quarter of the screen, zlib level 1.
void WriteThumbnails() {
    // 320 x 180 is 1280 / 4 by 720 / 4. The one buffer is refilled for every design.
    std::vector<Color32> pixels(320 * 180);
    for (int n = 0; n < kDesigns; ++n) {
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // The casts keep the low eight bits, so red wraps into a repeating ramp along the
            // pixels. Pixel 321 of design 3 gets red 2250 mod 256 = 202, green 1 (its row) and
            // blue 3. Blue makes the designs differ from each other.
            pixels[i] = {static_cast<std::uint8_t>(i * 7 + n), static_cast<std::uint8_t>(i / 320),
                         static_cast<std::uint8_t>(n), 255};
        }
        // Numbers run from 2 to 201 and must match the indexName values given in ListDesigns.
        File::WriteAllBytesAtomic(
            SaveFiles::ThumbnailPath(n + 2),
            EncodePng(320, 180, pixels.data(), PngChannels::Rgba, nullptr, 1));
    }
}

// Emplacing a fresh list drops whatever was there, so the second and third iterations again list
// 200 designs instead of adding to the old ones.
void ListDesigns() {
    Parser::listSaveItem.emplace();
    for (int n = 0; n < kDesigns; ++n) {
        auto item = std::make_shared<SaveItem>();
        item->indexName = n + 2;
        // Days stop at 28, so each pairing of month and day exists in the calendar. Design 199
        // gets month 8 and day 4.
        item->date = DateTime{2026, 1 + n % 12, 1 + n % 28, 12, 0, 0};
        Parser::listSaveItem->push_back(item);
    }
}

// Counts the content's children whose LazyLoadManager holds a texture; children without that
// component are passed over. The gallery has to be switched on first, as GameObject::Find must
// reach the content.
int ThumbnailsLoaded() {
    int loaded = 0;
    const Transform& content = GameObject::Find(kContent)->transform();
    for (int i = 0; i < content.childCount(); ++i) {
        if (const auto* entry = content.GetChild(i)->gameObject().GetComponent<LazyLoadManager>();
            entry != nullptr && entry->texture) {
            ++loaded;
        }
    }
    return loaded;
}

void BM_GalleryScroll(benchmark::State& state) {
    QuietLog quiet;
    // The worst time, the sum and the frame count run on across all iterations, while the two
    // loaded counts keep only the last iteration's values.
    double worst = 0.0;
    double total = 0.0;
    int frames = 0;
    int loadedAtStart = 0;
    int loadedAtEnd = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameApp app(MenuOptions());
        std::string error;
        if (!app.Start(&error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 40; ++i) {
            app.Step(1.0f / 60.0f);
        }
        WriteThumbnails();
        ListDesigns();
        // The panel starts switched off, out of reach of GameObject::Find.
        Transform* panel = GameObject::Find("Canvas")->transform().Find("LoadMenu");
        // Showing the menu comes first because the later lookups by full path need the panel
        // switched on.
        SC::menuManager->ShowMenu(panel->gameObject().GetComponent<Menu>());
        SC::scrollManger->RefreshLoadScroll();
        // One second of frames at the list's start, so that the first count covers what the
        // resting view loads before any scrolling.
        for (int i = 0; i < 60; ++i) {
            app.Step(1.0f / 60.0f);
        }
        loadedAtStart = ThumbnailsLoaded();
        auto* scroll =
            GameObject::Find("Canvas/LoadMenu/Gallery/Scroll View")->GetComponent<ScrollRect>();
        state.ResumeTiming();
        // Starting at 1 makes the last frame land exactly on position 1, the end of the list; each
        // frame moves on by 1/300.
        for (int f = 1; f <= kScrollFrames; ++f) {
            scroll->SetHorizontalNormalizedPosition(static_cast<float>(f) / kScrollFrames);
            // The benchmark's own timer gives only a total, so each step is clocked here to find
            // the worst frame.
            const auto start = std::chrono::steady_clock::now();
            app.Step(1.0f / 60.0f);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
        state.PauseTiming();
        loadedAtEnd = ThumbnailsLoaded();
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["mean_frame_ms"] = frames > 0 ? total / frames : 0.0;
    state.counters["loaded_at_start"] = loadedAtStart;
    state.counters["loaded_at_end"] = loadedAtEnd;
}
// Three iterations of 300 frames give 900 samples for the mean and the worst.
BENCHMARK(BM_GalleryScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
