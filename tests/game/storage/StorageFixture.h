#pragma once

#include "support/TempDir.h"

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "game/storage/MyPlayer.h"
#include "game/storage/NailTextureFile.h"
#include "game/storage/Parser.h"
#include "game/storage/SaveFiles.h"
#include "platform/io/Application.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/PngCodec.h"
#include "platform/io/Resources.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>

// Every storage test runs in a fresh data folder with its own settings database, and with the
// process-wide Parser and wallet state back at their initial values.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetPersistentDataPath(data_.Path().string());
        Application::SetAssetsPath(NA_ASSET_DIR);
        PlayerPrefs::Open(Data("prefs.sqlite"));
        GameState::Reset();
        GlobalVariables::isModelNail = true;
    }

    void TearDown() override {
        PlayerPrefs::Close();
        Resources::ClearSearchRoots();
        Application::SetPersistentDataPath("");
        Application::SetAssetsPath("");
    }

    // A path in the data folder.
    std::string Data(const std::string& relative) const { return (data_ / relative).string(); }

    void MakeSaveFolders() const {
        File::CreateDirectory(Data("Save/XML"));
        File::CreateDirectory(Data("Save/Textures"));
    }

    // Design n's ten nail textures at their sizes, each nail filled with one colour.
    void WriteNailTextures(std::int32_t n,
                           int paintingSide = NailTextureFile::kPaintingSide) const {
        const auto write = [](const std::string& path, int side, Color32 fill) {
            const std::vector<Color32> pixels(static_cast<std::size_t>(side * side), fill);
            File::WriteAllBytesAtomic(path, EncodePng(side, side, pixels.data()));
        };
        for (std::int32_t k = 1; k <= 5; ++k) {
            const std::string design = std::to_string(n);
            const auto shade = static_cast<std::uint8_t>(40 * k);
            write(Data(SaveFiles::PaintingName(k, design)), paintingSide, {shade, 10, 90, 255});
            write(Data(SaveFiles::GlitterName(k, design)), NailTextureFile::kGlitterSide,
                  {0, 0, 0, 120});
        }
    }

    std::string ReadData(const std::string& relative) const {
        return File::ReadAllText(Data(relative)).value_or("<missing>");
    }

    TempDir data_;
};

// Makes every file write beyond `bytes` fail while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit tiny = saved_;
        tiny.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    void (*oldHandler_)(int);
    rlimit saved_{};
};
