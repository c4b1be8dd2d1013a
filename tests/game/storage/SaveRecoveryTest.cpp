// The save path against a disk that fills up, damaged design files and nail textures of the
// wrong size: the gallery only ever lists designs that open whole, and never drops a name.

#include "SavedDesignCheck.h"
#include "StorageFixture.h"

#include "game/hand/HandScene.h"
#include "game/storage/SaveInProgress.h"
#include "game/storage/ThumbnailRebuild.h"
#include "platform/log/Debug.h"
#include "platform/render/NullDevice.h"

#include <gmock/gmock.h>

#include <filesystem>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class QuietSink : public LogSink {
public:
    void Write(const LogEntry&) override {}
};

constexpr int kSaves = 60;

// A design scene whose data folder is `data`, its scratch folder beside it.
struct SceneOn {
    explicit SceneOn(const std::string& data) : scene(device) {
        Application::SetPersistentDataPath(data);
        PlayerPrefs::Open(data + "/prefs.sqlite");
        scene.hand->dataPathScreenshoot = data;
        Parser::StartUpLoad();
    }
    void SaveMany() {
        for (int round = 0; round < kSaves; ++round) {
            for (NokatBase* nail : scene.nails) {
                Color32* pixels = nail->GetTexCrtanje()->data();
                for (int p = 0; p < 4096; ++p) {
                    pixels[(p * 131 + round * 7919) % (512 * 512)] = {
                        static_cast<std::uint8_t>(p * round), static_cast<std::uint8_t>(p), 9, 255};
                }
            }
            scene.RunSave();
        }
    }
    NullDevice device;
    hand_test::HandScene scene;
};

// In a child with its own mount namespace: a 1.5 MB tmpfs on data/disk, saves until it is full
// and long after, then a copy of what is on it to data/after. False when no tmpfs can be
// mounted here (no privilege).
bool FillSmallDisk(const std::string& data) {
    const pid_t child = fork();
    if (child == 0) {
        static QuietSink quiet;
        Debug::PushSink(&quiet);
        const std::string disk = data + "/disk";
        std::filesystem::create_directories(disk);
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1536k") != 0) {
            _exit(77);
        }
        setenv("TMPDIR", data.c_str(), 1);
        {
            SceneOn on(disk);
            on.SaveMany();
            PlayerPrefs::Close();
        }
        std::filesystem::copy(disk, data + "/after", std::filesystem::copy_options::recursive);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the saving child crashed";
    EXPECT_NE(WEXITSTATUS(status), 1);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// In this process: two saves, then every file write beyond 16 KB fails, as on a full disk: the
// settings and the design file still fit, the painted nail textures do not.
bool OverTheFileSizeLimit(const std::string& data) {
    const std::string folder = data + "/after";
    std::filesystem::create_directories(folder);
    SceneOn on(folder);
    on.scene.RunSave();
    on.scene.RunSave();
    std::uint32_t noise = 1;
    for (NokatBase* nail : on.scene.nails) {
        Color32* pixels = nail->GetTexCrtanje()->data();
        for (int p = 0; p < 512 * 512; ++p) {
            noise = noise * 1664525u + 1013904223u;
            pixels[p] = {static_cast<std::uint8_t>(noise >> 24),
                         static_cast<std::uint8_t>(noise >> 16),
                         static_cast<std::uint8_t>(noise >> 8), 255};
        }
    }
    const FileSizeLimit fullDisk(16 * 1024);
    on.scene.RunSave();
    on.scene.RunSave();
    return true;
}

class SaveRecoveryTest : public StorageTest {
protected:
    // A design saved the way the save task orders its writes, thumbnail included.
    std::int32_t SaveWhole() {
        Parser::SetSaveIndex();
        const std::int32_t n = Parser::saveIndex;
        Parser::SaveXMLsakaDesign(std::make_shared<SakaItem>());
        WriteNailTextures(n);
        Parser::AddSaveItemXML();
        const std::vector<Color32> card(16, {1, 2, 3, 255});
        File::WriteAllBytesAtomic(SaveFiles::ThumbnailPath(n), EncodePng(4, 4, card.data()));
        Parser::SaveFinished(n);
        return n;
    }
};

TEST_F(SaveRecoveryTest, AFullDiskLeavesOnlyWholeDesignsListed) {
    const struct {
        const char* what;
        bool (*fill)(const std::string&);
    } cases[] = {{"a small disk fills up", FillSmallDisk},
                 {"files over the size limit", OverTheFileSizeLimit}};
    for (const auto& c : cases) {
        std::filesystem::remove_all(Data("after"));
        PlayerPrefs::Close();
        LogCapture log;
        if (!c.fill(Data(""))) {
            std::cout << c.what << ": no tmpfs can be mounted here; case left out\n";
            continue;
        }
        Application::SetPersistentDataPath(Data("after"));
        PlayerPrefs::Open(Data("after/prefs.sqlite"));
        Parser::StartUpLoad();
        ExpectEveryListedDesignOpens(c.what);
        EXPECT_FALSE(Parser::listSaveItem->empty()) << c.what;
        // At least one save failed part way and is named in the log as not listed.
        EXPECT_THAT(log.Messages(LogType::Warning),
                    Contains(HasSubstr("is not listed, its save did not finish")))
            << c.what << ::testing::PrintToString(log.Messages(LogType::Error));
        PlayerPrefs::Close();
    }
    Application::SetPersistentDataPath(Data(""));
    PlayerPrefs::Open(Data("prefs.sqlite"));
}

TEST_F(SaveRecoveryTest, ADamagedDesignFileKeepsItsEntryAndName) {
    const struct {
        const char* what;
        // How the start comes to look at design 3.
        void (*prepare)(std::int32_t);
        bool marked;
    } cases[] = {
        {"an ordinary start reads no design", [](std::int32_t) {}, false},
        {"a save of it was cut short", [](std::int32_t n) { SaveInProgress::Begin(n); }, true},
        {"the index is damaged",
         [](std::int32_t) {
             const std::string index = *File::ReadAllText(SaveFiles::IndexPath());
             File::WriteAllTextAtomic(SaveFiles::IndexPath(),
                                      index.substr(0, index.find("</saves>")) +
                                          R"(<saveItem indexName="x"/></saves>)");
         },
         true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(Data("Save"));
        MakeSaveFolders();
        PlayerPrefs::SetInt("isFirstStart", 1);
        PlayerPrefs::SetInt("SaveIndex", 2);
        Parser::listSaveItem.emplace();
        SaveWhole();
        const std::int32_t n = SaveWhole();
        Parser::listSaveItem->back()->userName = "Garden";
        Parser::SaveXMLsavedDesign();
        const std::string design = *File::ReadAllText(SaveFiles::DesignPath(n));
        File::WriteAllTextAtomic(SaveFiles::DesignPath(n), design.substr(0, design.size() / 2));
        c.prepare(n);

        Parser::StartUpLoad();

        ASSERT_EQ(Parser::listSaveItem->size(), 2u) << c.what;
        const SaveItem& entry = *Parser::listSaveItem->back();
        EXPECT_EQ(entry.indexName, n) << c.what;
        EXPECT_EQ(entry.userName, "Garden") << c.what;
        EXPECT_EQ(entry.unreadable, c.marked) << c.what;
        EXPECT_TRUE(File::Exists(SaveFiles::DesignPath(n))) << c.what;
        EXPECT_THAT(ReadData("Save/XML/SavedItems.xml"), HasSubstr("userName=\"Garden\""))
            << c.what;
    }
}

TEST_F(SaveRecoveryTest, ACompleteSaveCutShortIsListedAgainAndTheOldIndexKept) {
    Parser::StartUpLoad();
    SaveWhole();
    const std::string before = ReadData("Save/XML/SavedItems.xml");
    // A kill between the last nail texture and the index: design 3 is whole but unlisted.
    Parser::SetSaveIndex();
    Parser::SaveXMLsakaDesign(std::make_shared<SakaItem>());
    WriteNailTextures(Parser::saveIndex);
    // And one cut short at its third nail: design 4.
    Parser::SetSaveIndex();
    Parser::SaveXMLsakaDesign(std::make_shared<SakaItem>());
    WriteNailTextures(Parser::saveIndex);
    for (int k = 3; k <= 5; ++k) {
        std::filesystem::remove(Data(SaveFiles::PaintingName(k, "4")));
    }
    LogCapture log;

    Parser::StartUpLoad();

    EXPECT_EQ(ReadData("Save/XML/SavedItems.xml.bak"), before);
    ASSERT_EQ(Parser::listSaveItem->size(), 2u);
    EXPECT_EQ(Parser::listSaveItem->back()->indexName, 3);
    ExpectEveryListedDesignOpens("after the repair");
    const auto thumb = DecodePng(*File::ReadAllBytes(SaveFiles::ThumbnailPath(3)));
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width, ThumbnailRebuild::kWidth);
    EXPECT_THAT(log.Messages(LogType::Warning),
                Contains(HasSubstr("design 4 is not listed, its save did not finish; its files are "
                                   "left where they are: " +
                                   Data(SaveFiles::PaintingName(3, "4")))));
    EXPECT_TRUE(File::Exists(SaveFiles::DesignPath(4)));
    EXPECT_TRUE(SaveInProgress::Numbers().empty());
    // The next ordinary start has nothing to repair.
    std::filesystem::remove(Data("Save/XML/SavedItems.xml.bak"));
    Parser::StartUpLoad();
    EXPECT_FALSE(File::Exists(Data("Save/XML/SavedItems.xml.bak")));
}

// Rewrites a PNG's header to claim another size; the pixel data stays that of the original.
std::vector<std::uint8_t> WithClaimedSize(std::vector<std::uint8_t> png, std::uint32_t width,
                                          std::uint32_t height) {
    const auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
        }
    };
    put(16, width);
    put(20, height);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    put(29, ~crc);
    return png;
}

std::vector<std::uint8_t> Picture(int side, PngChannels channels = PngChannels::Rgba) {
    const std::vector<Color32> pixels(static_cast<std::size_t>(side * side), {7, 8, 9, 255});
    return EncodePng(side, side, pixels.data(), channels);
}

TEST(NailTextureFileTest, OnlyPicturesOfTheNailsSizeAreTaken) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int side;
        const char* reason; // empty when taken
    } cases[] = {
        {"painting", Picture(512), 512, ""},
        {"glitter mask", Picture(256), 256, ""},
        {"without alpha, converted", Picture(512, PngChannels::Rgb), 512, ""},
        {"glitter size as a painting", Picture(256), 512, "it is 256 x 256 pixels, not 512 x 512"},
        {"one pixel", Picture(1), 512, "it is 1 x 1 pixels, not 512 x 512"},
        {"header over the limit", WithClaimedSize(Picture(4), 8192, 4096), 512,
         "not a readable PNG: 8192 x 4096 pixels is larger than the 4096 x 4096 allowed"},
        {"not a picture", std::vector<std::uint8_t>(64, 'x'), 512, "not a readable PNG: "},
    };
    for (const auto& c : cases) {
        std::string reason;
        const std::optional<PngImage> image = NailTextureFile::Decode(c.bytes, c.side, &reason);
        EXPECT_EQ(image.has_value(), std::string(c.reason).empty()) << c.what;
        EXPECT_THAT(reason, ::testing::StartsWith(c.reason)) << c.what;
        if (image) {
            EXPECT_EQ(image->pixels.size(), std::size_t(c.side * c.side)) << c.what;
        }
    }
}

} // namespace
