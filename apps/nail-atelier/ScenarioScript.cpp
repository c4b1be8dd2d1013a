/*
 * Turns script text into a list of commands, one per line. Parse cuts out the lines, Split breaks
 * each into words, and ReadCommand picks the operation by the first word and has a LineReader
 * check and convert the others. The first malformed line throws a ScenarioError with its number,
 * so a caller gets the whole script or nothing. Whether a word was quoted is kept all the way
 * through, because it separates strings from numbers and is required for object paths.
 */
#include "ScenarioScript.h"

#include "platform/input/RawInput.h"
#include "platform/io/File.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace {

struct Word {
    std::string text;
    bool quoted = false;
};

// Splits a line into words; a quoted word may hold blanks.
std::vector<Word> Split(std::string_view line, int lineNo) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        // The cast matters: isspace is undefined for a negative char, which bytes outside ASCII
        // can be.
        if (std::isspace(static_cast<unsigned char>(line[i])) != 0) {
            ++i;
            continue;
        }
        Word w;
        // A quote opens a quoted word only at the word's start; inside a bare word it is an
        // ordinary character. The closing quote ends the word even with no blank after it, and ""
        // yields an empty word.
        if (line[i] == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    w.text += line[i++];
                } else {
                    w.text += c;
                }
            }
            if (!closed) {
                throw ScenarioError(lineNo, "unterminated quote");
            }
        } else {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])) == 0) {
                w.text += line[i++];
            }
        }
        words.push_back(std::move(w));
    }
    return words;
}

// The whole word must be consumed, so "12px" and "1.5" are refused, as are a leading plus sign and
// a value outside the range of int.
std::optional<int> ToInt(const Word& w) {
    int value = 0;
    const char* end = w.text.data() + w.text.size();
    const auto [ptr, ec] = std::from_chars(w.text.data(), end, value);
    if (w.quoted || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ToFloat(const Word& w) {
    float value = 0.0f;
    const char* end = w.text.data() + w.text.size();
    const auto [ptr, ec] = std::from_chars(w.text.data(), end, value);
    // from_chars accepts "inf" and "nan", hence the separate test for a finite value.
    if (w.quoted || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Gives access to a line's arguments, with errors that carry the line number. Word 0 is the
// command, so argument indexes start one word later. The list must not be empty, or count() would
// wrap around; Parse skips lines without words.
class LineReader {
public:
    LineReader(std::vector<Word> words, int line) : words_(std::move(words)), line_(line) {}

    // Being noreturn, it lets value-returning functions end in a call to it without a return
    // statement.
    [[noreturn]] void Fail(const std::string& message) const {
        throw ScenarioError(line_, message);
    }

    // Exactly n words after the command, with usage shown on a mismatch.
    void Expect(std::size_t n, const char* usage) const {
        if (words_.size() - 1 != n) {
            Fail(std::string("expected: ") + usage);
        }
    }
    std::size_t count() const { return words_.size() - 1; }
    // Does not check the index, so the number of arguments has to be verified first, by Expect or
    // count().
    const Word& at(std::size_t i) const { return words_[i + 1]; }

    float Number(std::size_t i, const char* usage) const {
        if (auto v = ToFloat(at(i))) {
            return *v;
        }
        Fail("'" + at(i).text + "' is not a number; expected: " + usage);
    }
    int Count(std::size_t i, int minimum, const char* what) const {
        const auto v = ToInt(at(i));
        if (!v || *v < minimum) {
            Fail(std::string(what) + " must be a whole number of at least " +
                 std::to_string(minimum) + ", not '" + at(i).text + "'");
        }
        return *v;
    }
    std::string Path(std::size_t i) const {
        // Quotes are demanded even for a path without blanks, so every path in a script is written
        // the same way.
        if (!at(i).quoted || at(i).text.empty()) {
            Fail("the object path must be in double quotes, e.g. \"Canvas/Button\"");
        }
        return at(i).text;
    }
    std::string Plain(std::size_t i, const char* what) const {
        // Only a quoted "" can fail here, since a bare word has at least one character.
        if (at(i).text.empty()) {
            Fail(std::string(what) + " is empty");
        }
        return at(i).text;
    }

private:
    std::vector<Word> words_;
    int line_;
};

// The order of the tests sets the type. Quoted text is a string even if it reads 5 or true. Int is
// tried before float, so 3 is an int and 3.0 a float, and 3000000000, too large for a 32-bit int,
// becomes a float.
Argument ReadArgument(const LineReader& r, std::size_t i) {
    const Word& w = r.at(i);
    if (w.quoted) {
        return Argument(w.text);
    }
    if (w.text == "true" || w.text == "false") {
        return Argument(w.text == "true");
    }
    if (auto v = ToInt(w)) {
        return Argument(*v);
    }
    if (auto v = ToFloat(w)) {
        return Argument(*v);
    }
    r.Fail("argument '" + w.text + "' is no number or bool; put strings in double quotes");
}

ScenarioCommand ReadCommand(const LineReader& r, const std::string& name, int line) {
    // Fields that a command does not use keep their defaults.
    ScenarioCommand c;
    c.line = line;
    if (name == "wait") {
        c.op = ScenarioOp::Wait;
        if (r.count() > 1) {
            r.Fail("expected: wait [frames]");
        }
        // A bare wait means one frame; wait 0 is refused.
        c.frames = r.count() == 1 ? r.Count(0, 1, "frames") : 1;
    } else if (name == "tap") {
        c.op = ScenarioOp::Tap;
        r.Expect(2, "tap x y");
        c.from = {r.Number(0, "tap x y"), r.Number(1, "tap x y")};
    } else if (name == "hover") {
        c.op = ScenarioOp::Hover;
        r.Expect(2, "hover x y");
        c.from = {r.Number(0, "hover x y"), r.Number(1, "hover x y")};
    } else if (name == "drag") {
        constexpr const char* usage = "drag x1 y1 x2 y2 frames";
        c.op = ScenarioOp::Drag;
        r.Expect(5, usage);
        c.from = {r.Number(0, usage), r.Number(1, usage)};
        c.to = {r.Number(2, usage), r.Number(3, usage)};
        c.frames = r.Count(4, 1, "frames");
    } else if (name == "press") {
        c.op = ScenarioOp::Press;
        r.Expect(1, "press \"Object/Path\"");
        c.path = r.Path(0);
    } else if (name == "key") {
        c.op = ScenarioOp::Key;
        r.Expect(1, "key NAME (Escape, Return, Space, Backspace, Tab, Left, Right, Up, Down, a "
                    "letter or digit)");
        // Only the text is looked at, so a quoted key name works too.
        c.key = ScenarioScript::KeyCode(r.at(0).text);
        if (c.key < 0) {
            r.Fail("unknown key '" + r.at(0).text + "'");
        }
    } else if (name == "screenshot") {
        c.op = ScenarioOp::Screenshot;
        r.Expect(1, "screenshot FILE");
        c.file = r.Plain(0, "the file name");
    } else if (name == "expect-object") {
        c.op = ScenarioOp::ExpectObject;
        r.Expect(1, "expect-object \"Path\"");
        c.path = r.Path(0);
    } else if (name == "expect-no-object") {
        c.op = ScenarioOp::ExpectNoObject;
        r.Expect(1, "expect-no-object \"Path\"");
        c.path = r.Path(0);
    } else if (name == "dump") {
        c.op = ScenarioOp::Dump;
        r.Expect(2, "dump \"Path\" FILE");
        c.path = r.Path(0);
        c.file = r.Plain(1, "the file name");
    } else if (name == "dump-tree") {
        c.op = ScenarioOp::DumpTree;
        r.Expect(2, "dump-tree \"Path\" FILE");
        c.path = r.Path(0);
        c.file = r.Plain(1, "the file name");
    } else if (name == "call") {
        c.op = ScenarioOp::Call;
        // The argument is optional, so Expect with its single count does not fit here.
        if (r.count() != 3 && r.count() != 4) {
            r.Fail("expected: call \"Path\" Type Method [argument]");
        }
        c.path = r.Path(0);
        c.type = r.Plain(1, "the component type");
        c.method = r.Plain(2, "the method");
        if (r.count() == 4) {
            c.argument = ReadArgument(r, 3);
        }
    } else if (name == "set-screen") {
        c.op = ScenarioOp::SetScreen;
        r.Expect(2, "set-screen W H");
        c.width = r.Count(0, 1, "the width");
        c.height = r.Count(1, 1, "the height");
    } else {
        r.Fail("unknown command '" + name + "'");
    }
    return c;
}

} // namespace

// Names match by exact case, so "escape" is unknown, but a single letter may have either case: "a"
// and "A" both give 97, and "7" gives 55. Returns -1 for an unknown name, which ReadCommand
// reports as an error.
int ScenarioScript::KeyCode(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, int>, 9> named = {
        {{"Escape", RawInput::kEscape},
         {"Return", 13},
         {"Space", 32},
         {"Backspace", 8},
         {"Tab", 9},
         {"Left", RawInput::kLeftArrow},
         {"Right", RawInput::kRightArrow},
         {"Up", RawInput::kUpArrow},
         {"Down", RawInput::kDownArrow}}};
    for (const auto& [keyName, code] : named) {
        if (name == keyName) {
            return code;
        }
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])) != 0) {
        // Letter keys report their lower-case character, as the window does.
        return std::tolower(static_cast<unsigned char>(name[0]));
    }
    return -1;
}

std::vector<ScenarioCommand> ScenarioScript::Parse(std::string_view text) {
    std::vector<ScenarioCommand> commands;
    int lineNo = 0;
    std::size_t start = 0;
    // The last line needs no newline: find then returns npos and min cuts it to the text's size.
    // If the text does end in a newline, one more empty line is read and skipped. Setting start to
    // end + 1 passes the size after the last line, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so the numbers match the file.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::vector<Word> words = Split(line, lineNo);
        // Only a # that starts the line's first bare word marks a comment; after a command it is
        // one more argument.
        if (words.empty() || (!words[0].quoted && words[0].text.starts_with('#'))) {
            continue;
        }
        // Copied before the words are moved into the reader, which would leave words[0] unusable.
        const std::string name = words[0].text;
        commands.push_back(ReadCommand(LineReader(std::move(words), lineNo), name, lineNo));
    }
    return commands;
}

std::vector<ScenarioCommand> ScenarioScript::Load(const std::string& path) {
    std::string reason;
    const auto text = File::ReadAllText(path, &reason, kMaxFileBytes);
    if (!text) {
        throw ScenarioError(0, reason);
    }
    return Parse(*text);
}
