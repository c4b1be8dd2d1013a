/*
 * Checks the index of saved designs and the start-up that loads it. Parser keeps the list in the
 * static listSaveItem, the current number in saveIndex and the next free number in the preference
 * SaveIndex; saving a design picks a number, writes the design file and then adds the index entry.
 * StartUpLoad prepares folders and built-in designs on a first start, reads the index, rebuilds it
 * from the design files when it is missing or damaged, and ends with the shop catalogue. The tests
 * drive these calls against a data folder and compare the list, the files, the preferences and the
 * log.
 */
#include "StorageFixture.h"

#include "game/storage/SaveDate.h"
#include "platform/log/Debug.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The text of an index without entries: the root closes itself and a line end follows.
constexpr const char* kEmptyIndex = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<saves />\n";

class ParserSavedDesignsTest : public StorageTest {
protected:
    // The design-capture order: number, design file, index entry.
    std::int32_t SaveDesign() {
        // Picks the number and stores it in Parser::saveIndex, which both calls below rely on.
        // Called later, it would leave the design file and the index entry under different
        // numbers.
        Parser::SetSaveIndex();
        auto saka = std::make_shared<SakaItem>();
        saka->listNokti.push_back(std::make_shared<NokatItem>(1));
        Parser::SaveXMLsakaDesign(saka);
        Parser::AddSaveItemXML();
        return Parser::saveIndex;
    }

    // Puts down a design file without an index entry, the state that a scan has to recover from.
    // The model flag reaches the file through the global, which is set back to hand afterwards so
    // that later saves in the test are not affected.
    void WriteDesignFile(std::int32_t n, bool hand) {
        GlobalVariables::isModelNail = hand;
        Parser::saveIndex = n;
        Parser::SaveXMLsakaDesign(std::make_shared<SakaItem>());
        GlobalVariables::isModelNail = true;
    }

    // Replaces the whole index. The entries are pasted in unchecked, so a test can pass broken
    // markup.
    void WriteIndex(const std::string& entries) {
        MakeSaveFolders();
        File::WriteAllTextAtomic(Data("Save/XML/SavedItems.xml"), "<saves>" + entries + "</saves>");
    }

    // The listed entries as "n:name:model:date".
    static std::vector<std::string> Listed() {
        // Needs listSaveItem to hold a list, so a read, a start-up or an emplace has to come
        // first. A missing name shows as "?", a missing date as "-", and a design that could not
        // be read gets ":unreadable" at the end, as in "8:Eight:hand:-:unreadable".
        std::vector<std::string> out;
        for (const auto& item : *Parser::listSaveItem) {
            out.push_back(std::to_string(item->indexName) + ":" + item->userName.value_or("?") +
                          ":" + (item->isNailModel ? "hand" : "foot") + ":" +
                          SaveDate::Format(item->date) + (item->unreadable ? ":unreadable" : ""));
        }
        return out;
    }

    static void MarkStarted() {
        // Despite its name, the value 1 here means that the first start is already done;
        // StartUpLoad sets it once that has succeeded.
        PlayerPrefs::SetInt("isFirstStart", 1);
        PlayerPrefs::SetInt("SaveIndex", 10);
    }
};

TEST_F(ParserSavedDesignsTest, FirstStartCreatesFoldersAndAnEmptyIndex) {
    LogCapture log;
    Parser::StartUpLoad();
    EXPECT_TRUE(File::DirectoryExists(Data("Save/XML")));
    EXPECT_TRUE(File::DirectoryExists(Data("Save/Textures")));
    EXPECT_EQ(ReadData("Save/XML/SavedItems.xml"), kEmptyIndex);
    // The packaged start index is read; its built-in designs are not in this assets folder, so
    // their entries are dropped.
    EXPECT_TRUE(
        log.Contains(LogType::Log, "result: " + Resources::LoadText("XML/StartSave").value()));
    EXPECT_EQ(PlayerPrefs::GetInt("isFirstStart"), 1);
    // The stored number is the next one to hand out. It is 2 although the list is empty, so the
    // player's first design below becomes number 2 and the counter moves on to 3.
    EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 2);
    EXPECT_THAT(*Parser::listSaveItem, IsEmpty());
    // The start-up load ends with the catalogue.
    EXPECT_TRUE(Parser::GetCategoryShop<LakItem>("LAKOVI"));

    EXPECT_EQ(SaveDesign(), 2);
    ASSERT_EQ(Parser::listSaveItem->size(), 1u);
    EXPECT_EQ(Parser::listSaveItem->front()->userName, "save_2");
    EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 3);
}

// An entry without isNailModel counts as a hand, and the value "yes" counts as a foot. Writing
// brings the entries into one form: entry 4 gains isNailModel="1" and the "yes" of entry 6 turns
// into "0". A date of "-" stands for no date and is written back as such.
TEST_F(ParserSavedDesignsTest, ReadsEntriesAndWritesThemBackInTheirForm) {
    const std::string text =
        R"(<saves><saveItem indexName="4" userName="save_4" date="-"/>)"
        R"(<saveItem indexName="5" userName="Mine" isNailModel="0" date="2025-11-30 08:15:00"/>)"
        R"(<saveItem indexName="6" userName="x" isNailModel="yes" date="-"/></saves>)";
    EXPECT_TRUE(Parser::ReadXMLsavedDesign(text));
    EXPECT_EQ(Listed(), (std::vector<std::string>{
                            "4:save_4:hand:-", "5:Mine:foot:2025-11-30 08:15:00", "6:x:foot:-"}));
    MakeSaveFolders();
    Parser::SaveXMLsavedDesign();
    EXPECT_EQ(ReadData("Save/XML/SavedItems.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<saves>\n"
              "  <saveItem indexName=\"4\" userName=\"save_4\" isNailModel=\"1\" date=\"-\" />\n"
              "  <saveItem indexName=\"5\" userName=\"Mine\" isNailModel=\"0\" "
              "date=\"2025-11-30 08:15:00\" />\n"
              "  <saveItem indexName=\"6\" userName=\"x\" isNailModel=\"0\" date=\"-\" />\n"
              "</saves>\n");
}

// One bad entry costs only itself, but the result is false as soon as one was skipped, which tells
// the caller that the list is incomplete. Messages count entries from 1 in file order, including
// skipped ones. When a number occurs twice the first entry wins, so "a" stays and "again" goes.
TEST_F(ParserSavedDesignsTest, BadEntriesAreSkippedOneByOne) {
    const std::string text =
        R"(<saves><saveItem indexName="1" userName="a" date="-"/>)"
        R"(<saveItem userName="b" date="-"/>)"
        R"(<saveItem indexName="three" userName="c" date="-"/>)"
        R"(<saveItem indexName="4" date="-"/>)"
        R"(<saveItem indexName="5" userName="e" date="yesterday"/>)"
        R"(<saveItem indexName="6" userName="f"/>)"
        R"(<saveItem indexName="1" userName="again" date="-"/>)"
        R"(<saveItem indexName="8" userName="h" date="2026-01-02 03:04:05"/></saves>)";
    LogCapture log;
    EXPECT_FALSE(Parser::ReadXMLsavedDesign(text));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"1:a:hand:-", "8:h:hand:2026-01-02 03:04:05"}));
    EXPECT_EQ(log.Messages(LogType::Error),
              (std::vector<std::string>{
                  "ReadXMLsavedDesign: skipped entry 2: <saveItem> has no attribute \"indexName\"",
                  "ReadXMLsavedDesign: skipped entry 3: <saveItem> attribute \"indexName\" is not "
                  "an integer: \"three\"",
                  "ReadXMLsavedDesign: skipped entry 4: <saveItem> has no attribute \"userName\"",
                  "ReadXMLsavedDesign: skipped entry 5: <saveItem> attribute \"date\" is not a "
                  "date: \"yesterday\"",
                  "ReadXMLsavedDesign: skipped entry 6: <saveItem> has no attribute \"date\"",
                  "ReadXMLsavedDesign: skipped entry 7: design 1 is listed more than once",
              }));
    EXPECT_FALSE(Parser::ReadXMLsavedDesign("<saves><saveItem"));
    // Text that is not well-formed empties the list instead of leaving the two entries of the
    // previous read in it.
    EXPECT_THAT(*Parser::listSaveItem, IsEmpty());
}

TEST_F(ParserSavedDesignsTest, NumbersAreNeverReused) {
    Parser::StartUpLoad();
    const std::int32_t first = SaveDesign();
    const std::int32_t second = SaveDesign();
    // Removes design 2, the front entry. Its number is free now, yet the next save must get 4, so
    // that a new design does not take over the number of a deleted one.
    Parser::DeleteSaveItemXML(Parser::listSaveItem->front());
    const std::int32_t third = SaveDesign();
    EXPECT_EQ((std::vector<std::int32_t>{first, second, third}),
              (std::vector<std::int32_t>{2, 3, 4}));
    const std::string index = ReadData("Save/XML/SavedItems.xml");
    EXPECT_THAT(index, AllOf(HasSubstr("indexName=\"3\" userName=\"save_3\" isNailModel=\"1\""),
                             HasSubstr("indexName=\"4\" userName=\"save_4\"")));
    EXPECT_THAT(index, Not(HasSubstr("indexName=\"2\"")));
    // The entry carries the moment of saving.
    const DateTime now = SaveDate::Now();
    // Only the year is compared, because the clock moves on between the save and this check.
    EXPECT_EQ(Parser::listSaveItem->back()->date.year, now.year);
    EXPECT_TRUE(Parser::listSaveItem->back()->date.hasDate());
}

TEST_F(ParserSavedDesignsTest, AFootSaveIsListedAsFoot) {
    Parser::StartUpLoad();
    // AddSaveItemXML takes the model from the same global as the design writer, so the index entry
    // and the design file agree.
    GlobalVariables::isModelNail = false;
    SaveDesign();
    EXPECT_THAT(ReadData("Save/XML/SavedItems.xml"), HasSubstr("isNailModel=\"0\""));
}

TEST_F(ParserSavedDesignsTest, DeletingAnUnknownEntryOnlyLogs) {
    Parser::StartUpLoad();
    SaveDesign();
    // Holding the pointer keeps the entry alive after the first delete takes it off the list, so
    // it can be passed in again as one that is no longer listed.
    const std::shared_ptr<SaveItem> entry = Parser::listSaveItem->front();
    Parser::DeleteSaveItemXML(entry);
    const std::string index = ReadData("Save/XML/SavedItems.xml");
    // With the index gone, a needless rewrite by the next two calls would show as a new file. Both
    // the stale entry and the null pointer must just log the same message.
    std::filesystem::remove(Data("Save/XML/SavedItems.xml"));
    LogCapture log;
    Parser::DeleteSaveItemXML(entry);
    Parser::DeleteSaveItemXML(nullptr);
    EXPECT_EQ(log.Messages(LogType::Log),
              (std::vector<std::string>{"Ovaj save item ne postoji u listSave",
                                        "Ovaj save item ne postoji u listSave"}));
    EXPECT_FALSE(File::Exists(Data("Save/XML/SavedItems.xml")));
    EXPECT_EQ(index, kEmptyIndex);
}

TEST_F(ParserSavedDesignsTest, SaveNumbersSkipEveryFileOnDisk) {
    // The expected number is the larger of the stored one and the highest number found in a file
    // name plus one: SakaSave9 with 2 stored gives 10, with 40 stored it stays 40. In texture
    // names the design number follows the underscore, so TexCrtanje3_12 counts as 12 and gives 13.
    // Names with leading zeros, a sign, letters or a temporary suffix are ignored, which leaves
    // the stored 2 in the last case.
    const struct {
        std::vector<std::string> files;
        int stored;
        std::int32_t expected;
    } cases[] = {
        {{}, 2, 2},
        {{}, 0, 0},
        {{"Save/XML/SakaSave9.xml"}, 2, 10},
        {{"Save/XML/SakaSave9.xml"}, 40, 40},
        {{"Save/Textures/TexCrtanje3_12.png"}, 2, 13},
        {{"Save/Textures/TexMaskaSljokice5_14.png", "Save/XML/SakaSave3.xml"}, 2, 15},
        {{"thumbScreenShoot21.png"}, 2, 22},
        // Names the game never writes do not count.
        {{"Save/XML/SakaSave007.xml", "Save/XML/SakaSave-9.xml", "Save/XML/SakaSavex.xml",
          "Save/XML/.SakaSave50.xml.tmp-1", "thumbScreenShoot+30.png"},
         2,
         2},
    };
    for (const auto& c : cases) {
        // Each case must see its own files only. Thumbnails lie beside the Save folder, not in it,
        // so they are removed by name.
        std::filesystem::remove_all(Data("Save"));
        std::filesystem::remove_all(Data("thumbScreenShoot21.png"));
        std::filesystem::remove_all(Data("thumbScreenShoot+30.png"));
        MakeSaveFolders();
        for (const std::string& file : c.files) {
            File::WriteAllTextAtomic(Data(file), "x");
        }
        PlayerPrefs::SetInt("SaveIndex", c.stored);
        // Begins with an empty list, so that the number follows from the stored value and the
        // files.
        Parser::listSaveItem.emplace();
        Parser::SetSaveIndex();
        EXPECT_EQ(Parser::saveIndex, c.expected) << ::testing::PrintToString(c.files);
        // Picking a number also stores the following one, even if nothing has been saved yet.
        EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), c.expected + 1);
    }
}

TEST_F(ParserSavedDesignsTest, StartUpRecoversTheIndex) {
    const std::string good3 =
        R"(<saveItem indexName="3" userName="Three" date="2026-01-02 03:04:05"/>)";
    const std::string damaged8 = R"(<saveItem indexName="8" userName="Eight" date="-"/>)";
    std::string deep;
    // Start-up must turn down this depth like any other damage and go on to rebuild the list.
    for (int i = 0; i < 5000; ++i) {
        deep += "<saves>";
    }
    for (int i = 0; i < 5000; ++i) {
        deep += "</saves>";
    }
    // On disk: complete designs 3 (hand) and 5 (foot), design 6 without its textures (a save
    // cut short), design 8's file damaged.
    const struct {
        const char* what;
        // No value means that no index file is written at all, which is different from the empty
        // string, an index file of zero length.
        std::optional<std::string> index;
        // What Listed should give after the start. A "*" stands for a date taken from the file's
        // time. Design 6 does not appear in any case, and design 8 appears only where an index
        // entry names it.
        std::vector<std::string> listed;
        // Damage is moved aside and kept; a missing index leaves nothing to move. An index under
        // another root name is accepted as it stands, without a scan, so it lists design 3 and
        // nothing else.
        bool movedAside;
    } cases[] = {
        // An ordinary start trusts the index and reads no design.
        {"good index",
         "<saves>" + good3 + damaged8 + "</saves>",
         {"3:Three:hand:2026-01-02 03:04:05", "8:Eight:hand:-"},
         false},
        {"missing index", std::nullopt, {"3:save_3:hand:*", "5:save_5:foot:*"}, false},
        {"empty file", "", {"3:save_3:hand:*", "5:save_5:foot:*"}, true},
        {"not well-formed",
         "<saves><saveItem indexName=",
         {"3:save_3:hand:*", "5:save_5:foot:*"},
         true},
        {"junk",
         std::string(10 * 1024 * 1024, '\xff'),
         {"3:save_3:hand:*", "5:save_5:foot:*"},
         true},
        {"nested thousands deep", deep, {"3:save_3:hand:*", "5:save_5:foot:*"}, true},
        {"entries under an unexpected element",
         "<saves><list>" + good3 + "</list></saves>",
         {"3:save_3:hand:*", "5:save_5:foot:*"},
         true},
        {"another root",
         "<designs>" + good3 + "</designs>",
         {"3:Three:hand:2026-01-02 03:04:05"},
         false},
        // The readable entries keep their names; a damaged design keeps its entry, marked.
        {"bad date",
         "<saves>" + good3 + damaged8 +
             R"(<saveItem indexName="5" userName="F" date="5/5/2026"/>)" + "</saves>",
         {"3:Three:hand:2026-01-02 03:04:05", "8:Eight:hand:-:unreadable", "5:save_5:foot:*"},
         true},
    };
    for (const auto& c : cases) {
        // Also clears a moved-aside index of the previous case, so the name without a number is
        // free again each time.
        std::filesystem::remove_all(Data("Save"));
        MakeSaveFolders();
        for (const std::int32_t n : {3, 5, 6}) {
            // Designs 3 and 6 are saved as hands and 5 as a foot. Textures follow for 3 and 5
            // only, which is what keeps 6 out of a rebuilt list.
            WriteDesignFile(n, n != 5);
        }
        WriteNailTextures(3);
        WriteNailTextures(5);
        File::WriteAllTextAtomic(Data("Save/XML/SakaSave8.xml"), "<saka bojaKozeIndex=");
        if (c.index) {
            File::WriteAllTextAtomic(Data("Save/XML/SavedItems.xml"), *c.index);
        }
        MarkStarted();
        // Empties the catalogue, so the check near the end proves that this start loaded it and
        // that it is not left over from the previous case.
        Parser::dicCategoryShop.reset();

        Parser::StartUpLoad();

        std::vector<std::string> listed = Listed();
        for (std::string& entry : listed) {
            // Rebuilt entries carry their file's time; only its presence is checked.
            if (entry.find(":save_") != std::string::npos && entry.back() != '-') {
                // Finds the colon after the name and then the one after the model, and cuts behind
                // it: "3:save_3:hand:2026-01-02 03:04:05" becomes "3:save_3:hand:*". An entry
                // without a date ends in "-", is left alone and fails the comparison.
                const std::size_t model = entry.find(':', entry.find(":save_") + 1);
                entry = entry.substr(0, entry.find(':', model + 1) + 1) + "*";
            }
        }
        EXPECT_EQ(listed, c.listed) << c.what;
        EXPECT_EQ(File::Exists(Data("Save/XML/SavedItems.xml.unreadable")), c.movedAside) << c.what;
        if (c.movedAside) {
            // The player's damaged text must be kept byte for byte, so that it could still be
            // recovered by hand.
            EXPECT_EQ(ReadData("Save/XML/SavedItems.xml.unreadable"), *c.index) << c.what;
        }
        // After a scan every readable listed design has a card to show.
        const bool scanned = c.movedAside || !c.index;
        for (const auto& item : *Parser::listSaveItem) {
            // Thumbnails come from the scan, so an ordinary start must not have made one. A design
            // marked unreadable gets none either, as it cannot be drawn.
            EXPECT_EQ(File::Exists(SaveFiles::ThumbnailPath(item->indexName)),
                      scanned && !item->unreadable)
                << c.what << " " << item->indexName;
        }
        // The index on disk now says what the gallery shows; no design file was removed.
        EXPECT_TRUE(Parser::ReadXMLsavedDesign(ReadData("Save/XML/SavedItems.xml"))) << c.what;
        // The read just above has replaced the list with what is on disk. True there means that no
        // entry was skipped, and the equal size means that none was lost.
        EXPECT_EQ(Listed().size(), c.listed.size()) << c.what;
        for (const std::int32_t n : {3, 5, 6, 8}) {
            EXPECT_TRUE(File::Exists(SaveFiles::DesignPath(n))) << c.what << " " << n;
        }
        EXPECT_TRUE(Parser::GetCategoryShop<LakItem>("LAKOVI")) << c.what;
        for (const std::int32_t n : {3, 5}) {
            // A thumbnail left behind would make a later case without a scan look as if it had
            // created one.
            std::filesystem::remove(SaveFiles::ThumbnailPath(n));
        }
    }
}

TEST_F(ParserSavedDesignsTest, ADamagedIndexIsNeverOverwrittenWhenMovedAsideTwice) {
    MarkStarted();
    // Called for the folders it creates; its text is replaced at once by the next write.
    WriteIndex("<saveItem");
    File::WriteAllTextAtomic(Data("Save/XML/SavedItems.xml"), "first damage");
    Parser::StartUpLoad();
    File::WriteAllTextAtomic(Data("Save/XML/SavedItems.xml"), "second damage");
    LogCapture log;
    // The name ending in .unreadable is taken by the first damaged index, so the second must get a
    // number instead of replacing it. Both starts then leave a new, empty index behind.
    Parser::StartUpLoad();
    EXPECT_EQ(ReadData("Save/XML/SavedItems.xml.unreadable"), "first damage");
    EXPECT_EQ(ReadData("Save/XML/SavedItems.xml.unreadable2"), "second damage");
    EXPECT_TRUE(log.Contains(LogType::Warning, "StartUpLoad: moved the damaged index aside to " +
                                                   Data("Save/XML/SavedItems.xml.unreadable2")));
    EXPECT_EQ(ReadData("Save/XML/SavedItems.xml"), kEmptyIndex);
}

// MarkStarted is not called, so to the program this looks like a first start, but with an index on
// disk. That index must win over the packaged one, and the entry keeps its name "Mine".
TEST_F(ParserSavedDesignsTest, LostSettingsKeepThePlayersIndex) {
    MakeSaveFolders();
    WriteDesignFile(3, true);
    WriteIndex(R"(<saveItem indexName="3" userName="Mine" date="-"/>)");
    Parser::StartUpLoad();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"3:Mine:hand:-"}));
    EXPECT_EQ(PlayerPrefs::GetInt("isFirstStart"), 1);
    SaveDesign();
    // Design 3 is already on disk, so the next number is 4 even though the stored counter was
    // lost.
    EXPECT_EQ(Parser::saveIndex, 4);
}

TEST_F(ParserSavedDesignsTest, FirstStartCopiesTheBuiltInDesigns) {
    TempDir assets;
    // The asset folder begins empty, so the parent folder has to be created before each file.
    const auto put = [&](const std::string& relative, const std::string& text) {
        File::CreateDirectory(Path::GetDirectoryName((assets / relative).string()));
        File::WriteAllTextAtomic((assets / relative).string(), text);
    };
    // The packaged index names designs 0 and 1, but only design 0 gets a design file below; this
    // gap is what the test is about.
    put("Resources/XML/StartSave.xml",
        R"(<saves><saveItem indexName="0" userName="Built in" date="-"/>)"
        R"(<saveItem indexName="1" userName="Built in too" isNailModel="0" date="-"/></saves>)");
    // StartUpLoad finishes by reading the catalogue, so the replacement assets need a real copy of
    // it.
    put("Resources/XML/Shop.xml",
        *File::ReadAllText(std::string(NA_ASSET_DIR) + "/Resources/XML/Shop.xml"));
    const std::string design0 = R"(<saka bojaKozeIndex="2" noktiShape="New1" isNailModel="1"/>)";
    put("StreamingAssets/Save/XML/SakaSave0.xml", design0);
    put("StreamingAssets/thumbScreenShoot0.png", "packaged thumbnail 0");
    put("StreamingAssets/thumbScreenShoot1.png", "packaged thumbnail 1");
    // Has to happen before StartUpLoad, which takes the packaged files from this path.
    Application::SetAssetsPath(assets.Path().string());
    // Copying built-in files must not replace a file that is already there, so this text has to
    // survive while thumbnail 1 is copied normally.
    File::WriteAllTextAtomic(Data("thumbScreenShoot0.png"), "the player's own file");

    LogCapture log;
    Parser::StartUpLoad();

    EXPECT_EQ(ReadData("Save/XML/SakaSave0.xml"), design0);
    EXPECT_EQ(ReadData("thumbScreenShoot0.png"), "the player's own file");
    EXPECT_EQ(ReadData("thumbScreenShoot1.png"), "packaged thumbnail 1");
    // A missing packaged file gives a warning and the copying goes on; thumbnail 1 still arrives
    // although its design does not.
    EXPECT_FALSE(File::Exists(Data("Save/XML/SakaSave1.xml")));
    EXPECT_THAT(log.Messages(LogType::Warning),
                Contains(HasSubstr("StartUpLoad: skipped built-in file " +
                                   (assets / "StreamingAssets/Save/XML/SakaSave1.xml").string())));
    // Design 1 has no design file to open, so the gallery does not offer it.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"0:Built in:hand:-"}));
    EXPECT_THAT(ReadData("Save/XML/SavedItems.xml"), HasSubstr("userName=\"Built in\""));
    // The number 1 stays used although its entry was dropped, so the player's first design will be
    // 2.
    EXPECT_EQ(PlayerPrefs::GetInt("SaveIndex"), 2);
}

TEST_F(ParserSavedDesignsTest, AFirstStartThatCannotCreateFoldersIsRetried) {
    // A plain file with the folder's name makes it impossible to create the folder.
    File::WriteAllTextAtomic(Data("Save"), "a file where the folder belongs");
    LogCapture log;
    Parser::StartUpLoad();
    EXPECT_THAT(log.Messages(LogType::Error),
                Contains(HasSubstr("StartUpLoad: cannot create the save folders: ")));
    // The mark is set only after the first start has worked, so the next start goes through it
    // again. Until then the program still gets an empty list and a loaded catalogue.
    EXPECT_FALSE(PlayerPrefs::HasKey("isFirstStart"));
    EXPECT_THAT(*Parser::listSaveItem, IsEmpty());
    EXPECT_TRUE(Parser::GetCategoryShop<LakItem>("LAKOVI"));

    std::filesystem::remove(Data("Save"));
    Parser::StartUpLoad();
    EXPECT_EQ(PlayerPrefs::GetInt("isFirstStart"), 1);
    EXPECT_EQ(ReadData("Save/XML/SavedItems.xml"), kEmptyIndex);
}

TEST_F(ParserSavedDesignsTest, AFailedIndexWriteThrowsAndKeepsTheOldIndex) {
    Parser::StartUpLoad();
    SaveDesign();
    const std::string before = ReadData("Save/XML/SavedItems.xml");
    LogCapture log;
    // Set by hand, without SetSaveIndex and without a design file, so that only the index write
    // can fail.
    Parser::saveIndex = 9;
    {
        // Even the XML declaration is longer than 16 bytes, so the index cannot be written in
        // full.
        const FileSizeLimit fullDisk(16);
        EXPECT_THROW(Parser::AddSaveItemXML(), IoError);
    }
    EXPECT_THAT(log.Messages(LogType::Error), Contains(HasSubstr("SaveXMLsavedDesign: ")));
    EXPECT_EQ(ReadData("Save/XML/SavedItems.xml"), before);
    // Entry 9 never reached the disk and has no design file: the next start lists design 2.
    Parser::StartUpLoad();
    // The failed call may have left entry 9 in memory, so the list is loaded again from disk
    // before it is counted.
    EXPECT_EQ(Parser::listSaveItem->size(), 1u);
}

} // namespace
