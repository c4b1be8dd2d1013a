#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/MethodTable.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class ScenarioOp {
    Wait,
    Tap,
    Hover,
    Drag,
    Press,
    Key,
    Screenshot,
    ExpectObject,
    ExpectNoObject,
    Dump,
    DumpTree,
    Call,
    SetScreen
};

// One line of a scenario script. Screen points are pixels with the origin at the bottom-left
// corner, y up, as the game sees them.
struct ScenarioCommand {
    ScenarioOp op = ScenarioOp::Wait;
    int line = 0;
    int frames = 1;     // wait, drag
    Vector2 from;       // tap, drag
    Vector2 to;         // drag
    int width = 0;      // set-screen
    int height = 0;     // set-screen
    int key = 0;        // key
    std::string path;   // press, expect-(no-)object, dump, call: the object path
    std::string file;   // screenshot, dump
    std::string type;   // call: the component type
    std::string method; // call
    Argument argument;  // call: none, int, float, bool or "string"
};

// A script line that cannot be read; what() starts with "line N: ".
class ScenarioError : public std::runtime_error {
public:
    ScenarioError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Reads a scenario script: one command per line, words separated by blanks, object paths and
// string arguments in double quotes (\" and \\ inside), blank lines and lines starting with '#'
// ignored.
//
//   wait [frames]                  tap x y                 drag x1 y1 x2 y2 frames
//   press "Object/Path"            key Escape              screenshot FILE
//   expect-object "Path"           dump "Path" FILE        set-screen W H
//   expect-no-object "Path"
//   call "Path" Type Method [argument]
class ScenarioScript {
public:
    // A script is a page of commands; anything this large is not one.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // Throws ScenarioError at the first bad line.
    static std::vector<ScenarioCommand> Parse(std::string_view text);
    // Reads and parses a file; a missing, unreadable or oversized file (over kMaxFileBytes) is a
    // ScenarioError at line 0 that says why.
    static std::vector<ScenarioCommand> Load(const std::string& path);
    // The key code of a key name ("Escape", "Return", "Space", "Backspace", "Tab", or one
    // letter or digit); -1 for an unknown name.
    static int KeyCode(std::string_view name);
};
