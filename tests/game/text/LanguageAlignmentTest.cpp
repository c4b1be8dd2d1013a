#include "game/text/LanguageAlignment.h"

#include "game/text/LanguageFile.h"

#include <gtest/gtest.h>

#include <vector>

// A shuffled, shorter file with a stray key and its own messages comes back in the English
// order with every key, its own values matched by key.
TEST(LanguageAlignmentTest, RestoresEveryKeyByName) {
    const std::vector<LanguageEntry> english = {{"_A", "Hand"},       {"_B", "Foot"},
                                                {"_C", "New design"}, {"message", "m0"},
                                                {"message", "m1"},    {"notification", "New"}};
    const std::vector<LanguageEntry> french = {
        {"message", "f0"}, {"_C", "Nouveau"}, {"_Old", "Vieux"}, {"_A", "Main"}, {"_A", "Encore"}};
    const AlignedLanguage aligned = AlignOnEnglish(english, french);
    const std::vector<LanguageEntry> expected = {{"_A", "Main"},
                                                 {"_B", "Foot"},
                                                 {"_C", "Nouveau"},
                                                 {"message", "f0"},
                                                 {"notification", "New"}};
    ASSERT_EQ(aligned.entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(aligned.entries[i].key, expected[i].key) << i;
        EXPECT_EQ(aligned.entries[i].value, expected[i].value) << i;
    }
    EXPECT_EQ(aligned.added, (std::vector<std::string>{"_B", "notification"}));
    EXPECT_EQ(aligned.dropped, std::vector<std::string>{"_Old"});

    // What is written reads back the same, empty values included.
    const LanguageFileRead back = ReadLanguageFile(
        WriteLanguageFile({{"_A", ""}, {"_B", "Fuß & <Bein>"}, {"message", "m0"}}));
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.entries.size(), 3u);
    EXPECT_EQ(back.entries[0].value, "");
    EXPECT_EQ(back.entries[1].value, "Fuß & <Bein>");
    EXPECT_EQ(back.entries[2].key, "message");
}
