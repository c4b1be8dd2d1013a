/*
 * Runs ParseGameOptions on argument lists and checks the exit code, the error text and the parsed
 * values. Parse collects the error stream, so a test can look for the named range in it.
 */
#include "GameOptions.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Takes the list by value because it puts the program name in front, where argv[0] belongs. Normal
// output is dropped; err is overwritten on each call.
ParsedOptions Parse(std::vector<const char*> args, std::string* err) {
    args.insert(args.begin(), "nail-atelier");
    std::ostringstream out, errors;
    ParsedOptions parsed =
        ParseGameOptions(static_cast<int>(args.size()), args.data(), out, errors);
    *err = errors.str();
    return parsed;
}

} // namespace

// A number out of range fails and the message names the range the option takes.
TEST(GameOptionsTest, OutOfRangeNumbersNameTheirRange) {
    struct Case {
        const char* option;
        const char* value;
        const char* range;
    };
    for (const Case& c :
         {Case{"--width", "0", "from 1 to 8192"}, Case{"--height", "9000", "from 1 to 8192"},
          Case{"--frames", "0", "from 1 to 2147483647"},
          Case{"--fixed-step", "0", "from 0.001 to 1 seconds"},
          Case{"--fixed-step", "2", "from 0.001 to 1 seconds"}}) {
        SCOPED_TRACE(std::string(c.option) + " " + c.value);
        std::string err;
        const ParsedOptions parsed = Parse({"--headless", c.option, c.value}, &err);
        // An exit code is present only when the program should stop, so it is checked before being
        // read.
        ASSERT_TRUE(parsed.exitCode);
        EXPECT_NE(*parsed.exitCode, 0);
        EXPECT_NE(err.find(c.range), std::string::npos) << err;
    }
    std::string err;
    // 8192 is the upper limit itself, which shows that the range includes its end.
    const ParsedOptions ok = Parse({"--width", "8192", "--fixed-step", "0.5"}, &err);
    EXPECT_FALSE(ok.exitCode) << err;
    EXPECT_EQ(ok.options.width, 8192);
    EXPECT_FLOAT_EQ(ok.options.fixedDeltaTime, 0.5f);
}

// A size on the command line wins over the window's place from the last run.
TEST(GameOptionsTest, AGivenSizeIsMarked) {
    // Either dimension alone is enough to mark the size as given.
    const struct {
        std::vector<const char*> args;
        bool given;
    } cases[] = {{{}, false}, {{"--width", "800"}, true}, {{"--height", "600"}, true}};
    for (const auto& c : cases) {
        std::string err;
        const ParsedOptions parsed = Parse(c.args, &err);
        EXPECT_FALSE(parsed.exitCode) << err;
        EXPECT_EQ(parsed.options.sizeGiven, c.given) << c.args.size();
    }
}
