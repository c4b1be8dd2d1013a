/*
 * Turns scenario text into commands and checks the result without running any of them. A good
 * script gives one command per meaningful line, with the operation, the line number and the values
 * that this operation uses. A bad script throws a ScenarioError whose text starts with the line
 * number, and the tests compare that text in full, so a changed wording has to be changed here
 * too. Key names and loading from a file are checked on their own.
 */
#include "ScenarioScript.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

TEST(ScenarioScriptTest, ReadsEveryCommand) {
    // One line ends in a carriage return and a newline, to show that the extra character does not
    // end up in the last number.
    const auto commands = ScenarioScript::Parse("# a comment\n"
                                                "\n"
                                                "wait\n"
                                                "wait 12\n"
                                                "tap 10 20.5\n"
                                                "drag 1 2 3 4 8\r\n"
                                                "press \"Canvas/Main Menu/Play\"\n"
                                                "key Escape\n"
                                                "screenshot shots/a.png\n"
                                                "expect-object \"A/B\"\n"
                                                "dump \"A\" a.json\n"
                                                "call \"Holder\" FarbanjeManager GetSmallBrush\n"
                                                "call \"H\" T M 3\n"
                                                "call \"H\" T M 0.5\n"
                                                "call \"H\" T M true\n"
                                                "call \"H\" T M \"say \\\"hi\\\"\"\n"
                                                "set-screen 1080 1920\n"
                                                "hover 5 6\n"
                                                "dump-tree \"A\" t.json\n");
    // The text has 19 lines; the comment and the blank line yield no command, which leaves 17.
    ASSERT_EQ(commands.size(), 17u);

    EXPECT_EQ(commands[0].op, ScenarioOp::Wait);
    EXPECT_EQ(commands[0].line, 3);
    // A `wait` without a number means one frame.
    EXPECT_EQ(commands[0].frames, 1);
    EXPECT_EQ(commands[1].frames, 12);
    EXPECT_EQ(commands[2].op, ScenarioOp::Tap);
    EXPECT_EQ(commands[2].from, Vector2(10.0f, 20.5f));
    EXPECT_EQ(commands[3].op, ScenarioOp::Drag);
    EXPECT_EQ(commands[3].from, Vector2(1, 2));
    EXPECT_EQ(commands[3].to, Vector2(3, 4));
    EXPECT_EQ(commands[3].frames, 8);
    EXPECT_EQ(commands[4].op, ScenarioOp::Press);
    EXPECT_EQ(commands[4].path, "Canvas/Main Menu/Play");
    // 27 is the ASCII code of Escape.
    EXPECT_EQ(commands[5].key, 27);
    EXPECT_EQ(commands[6].file, "shots/a.png");
    EXPECT_EQ(commands[7].op, ScenarioOp::ExpectObject);
    EXPECT_EQ(commands[7].path, "A/B");
    EXPECT_EQ(commands[8].path, "A");
    EXPECT_EQ(commands[8].file, "a.json");
    EXPECT_EQ(commands[9].type, "FarbanjeManager");
    EXPECT_EQ(commands[9].method, "GetSmallBrush");
    EXPECT_EQ(commands[9].argument.kind(), Argument::Kind::None);
    // The written form picks the type: 3 is an int, 0.5 a float, true a bool and quoted text a
    // string. Reading the variant as another type throws, so each of these lines checks the type
    // as well as the value.
    EXPECT_EQ(std::get<int>(commands[10].argument.value()), 3);
    EXPECT_FLOAT_EQ(std::get<float>(commands[11].argument.value()), 0.5f);
    EXPECT_EQ(std::get<bool>(commands[12].argument.value()), true);
    // After C++ has read the literal, the script holds \" inside the quotes, and the parser turns
    // that into a plain quote mark.
    EXPECT_EQ(std::get<std::string>(commands[13].argument.value()), "say \"hi\"");
    EXPECT_EQ(commands[14].width, 1080);
    EXPECT_EQ(commands[14].height, 1920);
    EXPECT_EQ(commands[14].line, 17);
    EXPECT_EQ(commands[15].op, ScenarioOp::Hover);
    EXPECT_EQ(commands[15].from, Vector2(5, 6));
    EXPECT_EQ(commands[16].op, ScenarioOp::DumpTree);
    EXPECT_EQ(commands[16].file, "t.json");
}

struct BadLine {
    const char* script;
    const char* error;
};

TEST(ScenarioScriptTest, BadLinesNameTheirLine) {
    const std::vector<BadLine> cases = {
        {"jump 1 2", "line 1: unknown command 'jump'"},
        {"wait\ntap 1", "line 2: expected: tap x y"},
        {"tap 1 two", "line 1: 'two' is not a number; expected: tap x y"},
        {"tap 1 nan", "line 1: 'nan' is not a number; expected: tap x y"},
        {"\n\ndrag 0 0 5 5 0", "line 3: frames must be a whole number of at least 1, not '0'"},
        {"drag 0 0 5 5", "line 1: expected: drag x1 y1 x2 y2 frames"},
        {"wait 1.5", "line 1: frames must be a whole number of at least 1, not '1.5'"},
        {"wait 1 2", "line 1: expected: wait [frames]"},
        {"press Canvas/Button",
         "line 1: the object path must be in double quotes, e.g. \"Canvas/Button\""},
        {"press \"Canvas", "line 1: unterminated quote"},
        {"key Hyper", "line 1: unknown key 'Hyper'"},
        {"dump \"A\"", "line 1: expected: dump \"Path\" FILE"},
        {"call \"A\" T", "line 1: expected: call \"Path\" Type Method [argument]"},
        {"call \"A\" T M word",
         "line 1: argument 'word' is no number or bool; put strings in double quotes"},
        {"set-screen 0 10", "line 1: the width must be a whole number of at least 1, not '0'"},
        {"screenshot \"\"", "line 1: the file name is empty"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            ScenarioScript::Parse(c.script);
            // Reached only if Parse did not throw. It records the failure without leaving the
            // loop, so the remaining cases are still tried.
            ADD_FAILURE() << "parsed";
        } catch (const ScenarioError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(ScenarioScriptTest, KeyNames) {
    EXPECT_EQ(ScenarioScript::KeyCode("Escape"), 27);
    EXPECT_EQ(ScenarioScript::KeyCode("Return"), 13);
    // A letter gives the code of its lower-case form and a digit its own character code. Names
    // such as Escape must match in case, and an unknown or empty name gives -1.
    EXPECT_EQ(ScenarioScript::KeyCode("A"), 'a');
    EXPECT_EQ(ScenarioScript::KeyCode("7"), '7');
    EXPECT_EQ(ScenarioScript::KeyCode("escape"), -1);
    EXPECT_EQ(ScenarioScript::KeyCode(""), -1);
}

TEST(ScenarioScriptTest, MissingFileIsAnError) {
    // A file that cannot be found raises the same exception type as a syntax error, so one handler
    // covers both.
    EXPECT_THROW(ScenarioScript::Load("/nonexistent/scenario.txt"), ScenarioError);
}

} // namespace
