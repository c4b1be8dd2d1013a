// Catalogue reading and design-file writing and reading.

#include "game/storage/Parser.h"
#include "game/storage/SaveFiles.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Drops each log entry, so that writing messages does not add to the measured times.
class DiscardLog : public LogSink {
public:
    void Write(const LogEntry&) override {}
};

// Deletes the folder when the static instance is destroyed at normal program exit. The error_code
// overload is used because an exception leaving a destructor would end the program.
struct RemovedAtExit {
    std::filesystem::path folder;
    ~RemovedAtExit() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// A private data folder and settings store, the packaged assets of this source tree, no logs.
void SetUpStorage() {
    // The library may call a benchmark function several times, and each function here begins with
    // this set-up. The flag makes later calls return at once, so all of them share one folder and
    // one settings store.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // Static because PushSink receives its address and the sink has to outlive this call.
    static DiscardLog quiet;
    Debug::PushSink(&quiet);
    std::string folder = (std::filesystem::temp_directory_path() / "na-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so after this call folder holds the real
    // name. That is why the string is not const and why the lines below use it only after the
    // check.
    if (mkdtemp(folder.data()) == nullptr) {
        std::abort();
    }
    // Built only once the folder exists, so the exit clean-up has a real path to remove.
    static RemovedAtExit cleanup{folder};
    Application::SetPersistentDataPath(folder);
    Application::SetAssetsPath(std::string(NA_ASSET_DIR));
    PlayerPrefs::Open(folder + "/prefs.sqlite");
    File::CreateDirectory(SaveFiles::XmlFolder());
}

// n items in each of the seven categories, the shape of a full catalogue.
std::string LargeCatalogue(int n) {
    std::string text = "<shop>";
    // Writes one category with n elements named after it, each with a unique id and otherwise
    // equal attributes. For LAKOVI and n = 2 the ids are LAKOVI0 and LAKOVI1.
    auto category = [&](const char* name, const std::string& attributes) {
        text += std::string("<category name=\"") + name + "\">";
        for (int i = 0; i < n; ++i) {
            text += std::string("<") + name + " id=\"" + name + std::to_string(i) + "\" " +
                    attributes + "/>";
        }
        text += "</category>";
    };
    // The raw strings are joined as they stand, so the space at the end of the first piece is what
    // separates price from red.
    category("LAKOVI", R"(meshPoklopac="3" meshBocica="Amberlyn" type="regular" price="10" )"
                       R"(red="255" green="128" blue="0" alpha="255")");
    const std::string stone = R"(red="200" green="30" blue="90" alpha="1" red2="255" )"
                              R"(green2="120" blue2="200" alpha2="0.5")";
    category("CIRKONI", R"(mesh="Rhinestone_Heart" price="20" )" + stone);
    const std::string sheet = R"(materialTextura="Sheet" texOffsetX="1" texOffsetY="2" price="30")";
    category("STICKERS", sheet);
    category("PATERNS", sheet);
    category("STENCIL", sheet);
    category("TATTOO", sheet + R"( size="2")");
    category("JEWELS", R"(mesh="Ring_1" materialDragulj0="a" materialDragulj1="b" )"
                       R"(materialDragulj2="c" price="80")");
    return text + "</shop>";
}

// Builds five nails numbered 1 to 5, each with the given number of stickers and stones. Design(10,
// 10) thus holds 50 of each and Design(2, 2) holds 10 of each.
std::shared_ptr<SakaItem> Design(int stickers, int stones) {
    auto saka = std::make_shared<SakaItem>();
    saka->noktiShape = "New1";
    for (int n = 1; n <= 5; ++n) {
        auto nail = std::make_shared<NokatItem>(n);
        for (int i = 0; i < stickers; ++i) {
            auto sticker = std::make_shared<StikerItem>();
            sticker->materialTextura = "Stickers_1";
            // Position and rotation depend on i, so the stickers of a nail do not all write the
            // same numbers. For i = 3 the x position is 0.0369 and the angle 112.5.
            sticker->localPosition = {0.0123f * i, -0.5f, 1.0f};
            sticker->localScale = {0.3f, 0.3f, 0.3f};
            sticker->localRotation = {0.0f, 0.0f, 37.5f * i};
            nail->listStikeri.push_back(sticker);
        }
        for (int i = 0; i < stones; ++i) {
            auto stone = std::make_shared<CirkonItem>();
            stone->mesh = "Rhinestone_Round";
            stone->baseColor = {0.5f, 0.25f, 1.0f, 1.0f};
            stone->refractionColor = {1.0f, 0.8f, 0.6f, 0.5f};
            stone->localPosition = {0.01f * i, 0.02f * i, 0.5f};
            stone->localScale = {0.1f, 0.1f, 0.1f};
            nail->listCirkoni.push_back(stone);
        }
        saka->listNokti.push_back(nail);
    }
    return saka;
}

void BM_ReadPackagedCatalogue(benchmark::State& state) {
    SetUpStorage();
    for (auto _ : state) {
        Parser::readXMLShopItems();
    }
}
BENCHMARK(BM_ReadPackagedCatalogue);

void BM_ReadCatalogueText(benchmark::State& state) {
    SetUpStorage();
    // An argument of 100 gives 700 items. The text is built before the loop, so only reading it is
    // timed.
    const std::string text = LargeCatalogue(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Parser::readXMLShopItems(text);
    }
    // Bytes per iteration times iterations lets the library report throughput, which stays
    // comparable if the catalogue size changes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCatalogueText)->Arg(100);

// 5 nails x 10 stickers x 10 rhinestones, written atomically (temporary file, sync, rename).
void BM_WriteDesignFile(benchmark::State& state) {
    SetUpStorage();
    const std::shared_ptr<SakaItem> saka = Design(10, 10);
    // The index stays the same, so each iteration writes the same design file again and the folder
    // does not fill up. It differs from the 101 and the 1000 upwards used below.
    Parser::saveIndex = 100;
    for (auto _ : state) {
        Parser::SaveXMLsakaDesign(saka);
    }
}
BENCHMARK(BM_WriteDesignFile)->Unit(benchmark::kMicrosecond);

void BM_ReadDesignFile(benchmark::State& state) {
    SetUpStorage();
    // saveIndex selects the file that SaveXMLsakaDesign writes, so it has to match the number
    // given to DesignPath below.
    Parser::saveIndex = 101;
    Parser::SaveXMLsakaDesign(Design(10, 10));
    const std::string path = SaveFiles::DesignPath(101);
    for (auto _ : state) {
        // Reading the file is inside the loop, so the result covers both the file access and the
        // parsing.
        const std::optional<std::string> text = File::ReadAllText(path);
        benchmark::DoNotOptimize(Parser::ReadXMLsakaDesign(*text));
    }
}
BENCHMARK(BM_ReadDesignFile)->Unit(benchmark::kMicrosecond);

// The menu's start-up load on an ordinary start with n designs listed: the index and the
// catalogue. The designs' own files are never opened, so only the index grows with n.
void BM_StartUpLoad(benchmark::State& state) {
    SetUpStorage();
    const int n = static_cast<int>(state.range(0));
    PlayerPrefs::SetInt("isFirstStart", 1);
    // Starts from an empty list each time the function is called, or the entries of an earlier
    // call would be listed as well.
    Parser::listSaveItem.emplace();
    for (int i = 0; i < n; ++i) {
        auto item = std::make_shared<SaveItem>();
        // With n = 6 the designs are numbered 1000 to 1005, with 600 up to 1599.
        item->indexName = 1000 + i;
        item->userName = "save_" + std::to_string(item->indexName);
        Parser::listSaveItem->push_back(item);
        // Has to be set for each design before the save, or they would all go to the same file.
        Parser::saveIndex = item->indexName;
        Parser::SaveXMLsakaDesign(Design(2, 2));
    }
    // Written after the loop, when the list holds all n entries.
    Parser::SaveXMLsavedDesign();
    for (auto _ : state) {
        Parser::StartUpLoad();
        benchmark::DoNotOptimize(Parser::listSaveItem->size());
    }
    // Removes the same numbers that were written above, so the 600 designs of one run are not left
    // for the next.
    for (int i = 0; i < n; ++i) {
        File::Delete(SaveFiles::DesignPath(1000 + i));
    }
}
// The catalogue is the same for both sizes, so the difference between 6 and 600 shows what the
// longer index costs.
BENCHMARK(BM_StartUpLoad)->Arg(6)->Arg(600)->Unit(benchmark::kMillisecond);

} // namespace
