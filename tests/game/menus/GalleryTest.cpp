/*
 * Runs the saved-design gallery against real files: designs are stored, the card list is rebuilt
 * from them, and cards are then opened or deleted. The designs live both in Parser::listSaveItem
 * and on disk, ScrollManager turns them into cards under Content, and the tests check that memory,
 * index file, design files and cards agree. MakeDesigns has to run before RefreshLoadScroll, and a
 * card can be looked up by name only after that.
 */
#include "game/storage/StorageFixture.h"

#include "game/core/GameComponents.h"
#include "game/core/SC.h"
#include "game/menus/PopUpManager.h"
#include "game/menus/ScrollItem.h"
#include "game/menus/ScrollManager.h"
#include "game/storage/LazyLoadManager.h"
#include "platform/log/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace {

// The gallery's content area with its inactive card template, and a list manager on it.
class GalleryTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        RegisterAllComponents();
        runtime_.CreateScene("Meni scena", 0);
        MakeSaveFolders();
        content = GameObject::Create("Content");
        content->AddComponent<RectTransform>();
        GameObject* card = GameObject::Create("RefBtn", &content->transform());
        card->AddComponent<RectTransform>();
        card->AddComponent<ScrollItem>();
        card->AddComponent<LazyLoadManager>();
        GameObject* date = GameObject::Create("Date", &card->transform());
        date->AddComponent<Text>();
        // The template stays a child of the content area, so it is switched off; Cards() skips
        // inactive children and does not count it.
        card->SetActive(false);
        GameObject* holder = GameObject::Create("ScriptsHolder");
        manager = &holder->AddComponent<ScrollManager>();
        manager->refToLoadScroll = &content->transform();
        SC::scrollManger = manager;
        popUp = &holder->AddComponent<PopUpManager>();
        SC::popUpManager = popUp;
    }

    // Designs with those numbers, listed in that order, each with its twelve files.
    void MakeDesigns(const std::vector<std::int32_t>& numbers) {
        // emplace() drops any list left from before and leaves an empty one that holds a value,
        // which the dereferences here and in Stored() rely on.
        Parser::listSaveItem.emplace();
        for (const std::int32_t n : numbers) {
            auto item = std::make_shared<SaveItem>();
            item->indexName = n;
            item->userName = "save_" + std::to_string(n);
            // The number doubles as the day of March, so it must be from 1 to 31; design 3 is
            // dated 03/03/2026.
            item->date = DateTime{2026, 3, n, 10, 0, 0};
            Parser::listSaveItem->push_back(item);
            for (const std::string& file : Files(n)) {
                File::WriteAllTextAtomic(file, "x");
            }
        }
        // Saved after the loop, so that the index on disk lists all the designs when a test reads
        // it back.
        Parser::SaveXMLsavedDesign();
    }
    // One thumbnail and one XML file, then a painting and a glitter file for each k from 1 to 5: 2
    // + 5 * 2 = 12. The literal 12 in the tests depends on this.
    std::vector<std::string> Files(std::int32_t n) const {
        const std::string d = std::to_string(n);
        std::vector<std::string> files{Data("thumbScreenShoot" + d + ".png"),
                                       Data("Save/XML/SakaSave" + d + ".xml")};
        for (int k = 1; k <= 5; ++k) {
            files.push_back(Data(SaveFiles::PaintingName(k, d)));
            files.push_back(Data(SaveFiles::GlitterName(k, d)));
        }
        return files;
    }
    std::size_t FilesLeft(std::int32_t n) const {
        const std::vector<std::string> files = Files(n);
        return static_cast<std::size_t>(
            std::count_if(files.begin(), files.end(), [](auto& f) { return File::Exists(f); }));
    }
    // Reads the list in memory, not the index file, so a test that cares about both has to check
    // both. The list must hold a value, which MakeDesigns ensures.
    std::vector<std::int32_t> Stored() const {
        std::vector<std::int32_t> numbers;
        for (const auto& item : *Parser::listSaveItem) {
            numbers.push_back(item->indexName);
        }
        return numbers;
    }
    // The cards shown, in order.
    std::vector<std::string> Cards() const {
        std::vector<std::string> names;
        for (int i = 0; i < content->transform().childCount(); ++i) {
            const GameObject& child = content->transform().GetChild(i)->gameObject();
            if (child.activeSelf()) {
                names.push_back(child.name);
            }
        }
        return names;
    }
    // The name must belong to an existing card, because the result of Find is dereferenced
    // unchecked.
    ScrollItem& Card(const std::string& name) const {
        return *content->transform().Find(name)->gameObject().GetComponent<ScrollItem>();
    }

    Runtime runtime_;
    LogCapture log;
    GameObject* content = nullptr;
    ScrollManager* manager = nullptr;
    PopUpManager* popUp = nullptr;
};

TEST_F(GalleryTest, CaptionIsNumberAndDate) {
    SaveItem dated;
    dated.indexName = 12;
    dated.date = DateTime{2026, 3, 7, 21, 4, 5};
    // The caption has month before day, both padded to two digits, and leaves out the time. A
    // design without a date gets a dash, and number 0 is still printed.
    EXPECT_EQ(ScrollItem::SaveItemCaption(dated), "12. 03/07/2026");
    SaveItem undated;
    undated.indexName = 0;
    EXPECT_EQ(ScrollItem::SaveItemCaption(undated), "0. -");
}

TEST_F(GalleryTest, NewestFirstOnEveryRebuildWithTheIndexUnchanged) {
    MakeDesigns({2, 3, 4});
    const std::string indexBefore = ReadData("Save/XML/SavedItems.xml");
    const std::vector<std::string> newestFirst{"Save_4", "Save_3", "Save_2"};
    // One rebuild would not catch a list reversed in place: 2, 3, 4 would become 4, 3, 2 and look
    // right, then turn back to 2, 3, 4 on the second pass.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        manager->RefreshLoadScroll();
        EXPECT_EQ(Cards(), newestFirst) << "rebuild " << rebuild;
        runtime_.Step();
    }
    EXPECT_EQ(Stored(), (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(ReadData("Save/XML/SavedItems.xml"), indexBefore);
    const auto* date = content->transform().Find("Save_3/Date")->gameObject().GetComponent<Text>();
    EXPECT_EQ(date->text, "3. 03/03/2026");
    const auto* loader = Card("Save_3").gameObject().GetComponent<LazyLoadManager>();
    EXPECT_EQ(loader->pathForImage, "file://" + Data("thumbScreenShoot3.png"));
}

TEST_F(GalleryTest, DeleteRemovesTheEntryThenItsTwelveFiles) {
    MakeDesigns({2, 3, 4});
    manager->RefreshLoadScroll();
    // The delete asks first: Cancel keeps everything, OK deletes.
    Card("Save_3").AskDeleteSavedDesign();
    // An assertion, since neither Cancel nor OK means anything if the question did not open.
    ASSERT_TRUE(popUp->isOpen());
    EXPECT_EQ(popUp->idOfMessage, PopUpManager::kDeleteDesign);
    popUp->ClosePopUp();
    EXPECT_EQ(FilesLeft(3), 12u);
    EXPECT_EQ(Stored(), (std::vector<std::int32_t>{2, 3, 4}));
    Card("Save_3").AskDeleteSavedDesign();
    popUp->ClickedOk();
    EXPECT_EQ(FilesLeft(3), 0u);
    EXPECT_EQ(FilesLeft(2), 12u);
    EXPECT_EQ(FilesLeft(4), 12u);
    EXPECT_EQ(Stored(), (std::vector<std::int32_t>{2, 4}));
    // The entry has to be gone from the index on disk as well as from memory, or the design would
    // come back when the index is next read.
    EXPECT_THAT(ReadData("Save/XML/SavedItems.xml"),
                ::testing::Not(::testing::HasSubstr("indexName=\"3\"")));
    const std::vector<std::string> lines = log.Messages(LogType::Log);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](auto& l) { return l.starts_with("Delete file at : "); }),
              12);
    // Checked before and after a frame: the card must leave the list at once, and the frame that
    // follows must not bring it back.
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Save_4", "Save_2"}));
    runtime_.Step();
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Save_4", "Save_2"}));
}

TEST_F(GalleryTest, FailedIndexWriteKeepsTheDesign) {
    MakeDesigns({2, 3});
    manager->RefreshLoadScroll();
    {
        // The limit makes the index write fail and is lifted at the end of the block. All twelve
        // files surviving shows that the index is written before any file is deleted; the other
        // order would leave an entry whose files are gone.
        const FileSizeLimit full(16);
        Card("Save_3").DeleteSavedDesign();
    }
    EXPECT_EQ(FilesLeft(3), 12u);
    EXPECT_EQ(Stored(), (std::vector<std::int32_t>{2, 3}));
    EXPECT_THAT(ReadData("Save/XML/SavedItems.xml"), ::testing::HasSubstr("indexName=\"3\""));
    EXPECT_EQ(Cards(), (std::vector<std::string>{"Save_3", "Save_2"}));
}

TEST_F(GalleryTest, DamagedDesignCanBeDeletedButNotOpened) {
    MakeDesigns({5});
    // Marked after MakeDesigns, so the files and the index entry exist as for a healthy design and
    // only the item in memory is flagged.
    Parser::listSaveItem->front()->unreadable = true;
    manager->RefreshLoadScroll();
    ScrollItem& card = Card("Save_5");
    EXPECT_TRUE(card.gameObject().GetComponent<LazyLoadManager>()->pathForImage.empty());
    card.LoadSavedDesign();
    // Loading normally hands the pressed item over here; null means that the card refused before
    // choosing a design.
    EXPECT_EQ(Parser::saveItemPressed, nullptr);
    card.DeleteSavedDesign();
    EXPECT_EQ(FilesLeft(5), 0u);
    EXPECT_TRUE(Cards().empty());
}

} // namespace
