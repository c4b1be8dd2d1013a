/*
 * Covers the two halves of TextBox: FormatLine, which wraps and shapes a line for a language code,
 * and the typing that reveals the result letter by letter. The format tests call static functions
 * and need no scene. The typing tests put a label and a box on one object, step the runtime and
 * compare the label with FormatLine's own output, so they check timing and order and leave the
 * wrapping rules to the format tests.
 */
#include "game/text/TextBox.h"
#include "game/core/GameComponents.h"
#include "game/core/GameState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Seven words of five letters and six spaces make 41 characters; wrapping adds one line break,
// hence the 42 expected in the typing test.
const std::string kSevenWords = "aaaaa bbbbb ccccc ddddd eeeee fffff ggggg";
// Five Arabic letters (kaf, lam, mim, alef, teh).
const std::string kArabicWord = "\u0643\u0644\u0645\u0627\u062A";

// Puts the separator before every copy except the first, so none trails. An empty separator gives
// one unbroken run, and a count of zero an empty string.
std::string Repeat(const std::string& word, int n, const std::string& between = " ") {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += (i ? between : "") + word;
    }
    return out;
}

struct FormatCase {
    const char* what;
    std::string code;
    std::string line;
    std::string expected;
};

TEST(TextBoxFormatTest, WrapsByCharactersForEachScript) {
    const std::string han = "\u6B22";
    // The expected values follow from the widths. Four Latin words and their spaces take 24
    // characters, and the space stays in front of the break. Twelve Han characters at two columns
    // each also fill 24. Five Arabic words with their spaces take 30. The accented line has 23
    // letters but 43 bytes, so counting bytes would break it.
    const FormatCase cases[] = {
        {"21 characters stay as they are", "eng", "abcdefghij klmnopqrst", "abcdefghij klmnopqrst"},
        {"seven words break after the fourth", "eng", kSevenWords,
         "aaaaa bbbbb ccccc ddddd \neeeee fffff ggggg"},
        {"a first word of the full width starts with a break", "eng", Repeat("x", 26, ""),
         "\n" + Repeat("x", 26, "")},
        {"letters, not bytes, are counted", "fr", Repeat("\u00E9\u00E9\u00E9\u00E9\u00E9", 4),
         Repeat("\u00E9\u00E9\u00E9\u00E9\u00E9", 4)},
        {"Chinese breaks between characters, two columns each", "zh", Repeat(han, 15, ""),
         Repeat(han, 12, "") + "\n" + Repeat(han, 3, "")},
        {"closing punctuation stays on its line", "jp", Repeat(han, 12, "") + "\u3002" + han,
         Repeat(han, 12, "") + "\u3002\n" + han},
        {"Arabic wraps at 30 and is shaped once after", "ar", Repeat(kArabicWord, 7),
         ArabicShaper::Fix(Repeat(kArabicWord, 5) + " \n" + Repeat(kArabicWord, 2))},
        {"leading stops and marks move to the end before shaping", "ar", "..!" + kArabicWord,
         ArabicShaper::Fix(kArabicWord + "..!")},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(TextBox::FormatLine(c.line, c.code), c.expected) << c.what;
    }
}

TEST(TextBoxFormatTest, ArabicComesOutInPresentationForms) {
    // Seven words make the line wrap, so the letters on both sides of the break are checked.
    for (const char32_t cp : Utf8::Decode(TextBox::FormatLine(Repeat(kArabicWord, 7), "ar"))) {
        EXPECT_FALSE(cp >= 0x0621 && cp <= 0x064A) << std::hex << static_cast<int>(cp);
    }
}

TEST(TextBoxFormatTest, MovesAtMostThreeLeadingStopsKeepingEachMark) {
    // With four leading stops only three move, so "....word" becomes ".word...". In "..!word" the
    // marks keep their order, and a text that is nothing but a mark, or has its stop at the end,
    // stays the same.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"!", "!"}, {"..!word", "word..!"}, {"....word", ".word..."}, {"word.", "word."}};
    for (const auto& [in, expected] : cases) {
        // The function edits its argument in place, so it works on a copy of the constant input.
        std::string s = in;
        TextBox::SetTackaForArabian(s);
        EXPECT_EQ(s, expected) << in;
    }
}

// A label with a text box, one letter a frame.
class TextBoxTypingTest : public ::testing::Test {
protected:
    TextBoxTypingTest() {
        GameState::Reset();
        RegisterAllComponents();
        runtime.CreateScene("Meni scena", 0);
        // A frame lasts exactly one letter interval, so the number of steps in a test equals the
        // number of letters typed.
        runtime.SetFixedDeltaTime(TextBox::kLetterSeconds);
        GameObject* go = GameObject::Create("_Line");
        label = &go->AddComponent<Text>();
        box = &go->AddComponent<TextBox>();
        // The box asks for the code through this callback, so a test can assign code after
        // construction, as the Arabic one does.
        box->languageCode = [this] { return code; };
        runtime.Step();
    }
    ~TextBoxTypingTest() override { GameState::Reset(); }

    // Counts code points, since Arabic letters take several bytes each.
    std::size_t Shown() const { return Utf8::Decode(label->text).size(); }

    Runtime runtime;
    std::string code = "eng";
    Text* label = nullptr;
    TextBox* box = nullptr;
};

TEST_F(TextBoxTypingTest, TypesOneLetterEveryStep) {
    box->SetText(kSevenWords);
    const std::string formatted = TextBox::FormatLine(kSevenWords, "eng");
    ASSERT_EQ(Utf8::Decode(formatted).size(), 42u);
    // SetText shows the first letter without waiting for a frame. That is why 40 steps give 41
    // letters and the 42nd needs one more.
    EXPECT_EQ(label->text, "a");
    for (int i = 0; i < 40; ++i) {
        runtime.Step();
    }
    EXPECT_EQ(Shown(), 41u);
    EXPECT_EQ(label->text, formatted.substr(0, formatted.size() - 1));
    runtime.Step();
    EXPECT_EQ(label->text, formatted);
}

TEST_F(TextBoxTypingTest, RightToLeftLinesAppearFromTheirRightEnd) {
    code = "ar";
    const std::string line = Repeat(kArabicWord, 7);
    const std::u32string formatted = Utf8::Decode(TextBox::FormatLine(line, "ar"));
    box->SetText(line);
    // Typing starts at the right end of the first line, not of the whole text, so the part before
    // the break is cut out and its last code point expected.
    const std::u32string firstLine = formatted.substr(0, formatted.find(U'\n'));
    EXPECT_EQ(Utf8::Decode(label->text), firstLine.substr(firstLine.size() - 1));
    // One letter is already visible, so a step per code point is enough to finish, and the
    // finished text must then stay put.
    for (std::size_t i = 0; i < formatted.size(); ++i) {
        runtime.Step();
    }
    EXPECT_EQ(Utf8::Decode(label->text), formatted);
}

TEST_F(TextBoxTypingTest, EndOfLineShowsTheWholeLineAndStopsTyping) {
    box->ShowLine(kSevenWords);
    box->SetText(kSevenWords);
    runtime.Step();
    runtime.Step();
    // Only three letters are out by now: one from SetText and two from the steps.
    box->EndOfLine();
    const std::string formatted = TextBox::FormatLine(kSevenWords, "eng");
    EXPECT_EQ(label->text, formatted);
    // One more frame shows that the interrupted typing doesn't overwrite the full line.
    runtime.Step();
    EXPECT_EQ(label->text, formatted);
    box->Next();
    EXPECT_EQ(label->text, "");
}

TEST_F(TextBoxTypingTest, DisabledBoxTypesNothing) {
    box->SetEnabled(false);
    box->SetText(kSevenWords);
    runtime.Step();
    // Even the letter that SetText otherwise shows at once must be absent.
    EXPECT_EQ(label->text, "");
}

} // namespace
