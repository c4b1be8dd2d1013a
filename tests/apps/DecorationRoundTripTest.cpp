#include "GameApp.h"
#include "support/TempDir.h"

#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include "ScenarioTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One object of a dump-tree file, without its world placement (the pose of the model differs
// between the two moments; what a design keeps is placement relative to the nail) and without
// the manipulation's last roll, split into its text and its numbers.
struct DumpedObject {
    std::string path;
    std::vector<std::string> text;
    std::vector<double> numbers;
};

DumpedObject Parse(std::string line) {
    const std::size_t world = line.find(", \"position\":");
    const std::size_t components = line.find("}, \"components\":");
    if (world != std::string::npos && components != std::string::npos && world < components) {
        line.erase(world, components - world);
    }
    // The roll last given by the manipulation is working state, not part of a design.
    line = std::regex_replace(line, std::regex(R"(, \{"type": "LastRotation"[^}]*\}\})"), "");
    DumpedObject o;
    const std::regex number(R"(-?\d+(\.\d+)?([eE][-+]?\d+)?)");
    std::size_t at = 0;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
         it != std::sregex_iterator(); ++it) {
        o.text.push_back(line.substr(at, static_cast<std::size_t>(it->position()) - at));
        o.numbers.push_back(std::stod(it->str()));
        at = static_cast<std::size_t>(it->position() + it->length());
    }
    o.text.push_back(line.substr(at));
    const std::smatch path = [&] {
        std::smatch m;
        std::regex_search(line, m, std::regex("\"path\": \"([^\"]*)\""));
        return m;
    }();
    o.path = path.size() > 1 ? path[1].str() : std::string();
    return o;
}

// The objects of a dump-tree file; with a holder name only the objects under that holder.
std::vector<DumpedObject> Read(const std::string& file, const std::string& holder = "") {
    const auto text = File::ReadAllText(file);
    EXPECT_TRUE(text) << file;
    std::vector<DumpedObject> objects;
    std::istringstream lines(text.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("{")) {
            DumpedObject o = Parse(line);
            if (holder.empty() || o.path.find("/" + holder + "/") != std::string::npos) {
                objects.push_back(std::move(o));
            }
        }
    }
    return objects;
}

// Angles may come back a turn apart (359.99999 and 0); the files keep 7 digits.
bool Close(double a, double b) {
    const double d = std::abs(a - b);
    return d < 1e-4 * std::max(1.0, std::abs(a)) || std::abs(d - 360.0) < 1e-3;
}

void ExpectSame(const std::vector<DumpedObject>& saved, const std::vector<DumpedObject>& reopened) {
    ASSERT_EQ(saved.size(), reopened.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
        SCOPED_TRACE(saved[i].path);
        EXPECT_EQ(saved[i].path, reopened[i].path);
        EXPECT_EQ(saved[i].text, reopened[i].text);
        ASSERT_EQ(saved[i].numbers.size(), reopened[i].numbers.size());
        for (std::size_t k = 0; k < saved[i].numbers.size(); ++k) {
            EXPECT_TRUE(Close(saved[i].numbers[k], reopened[i].numbers[k]))
                << "value " << k << ": " << saved[i].numbers[k] << " then "
                << reopened[i].numbers[k];
        }
    }
}

// The whole path through the game: stickers, a stone moved, scaled and turned, rings; saved
// from the design scene, reopened from the gallery's newest design, and compared field by field.
TEST(DecorationRoundTripTest, EveryInstanceAndTheRingComeBackAsSaved) {
    LogCapture quiet;
    TempDir dir;
    GameOptions o;
    o.headless = true;
    o.nullDevice = true;
    o.scenario = ScenarioPath("decorations_roundtrip.txt");
    o.scene = "Meni scena";
    o.outputDir = dir.Path().string();
    o.dataDir = (dir / "data").string();
    std::ostringstream out;
    std::ostringstream err;
    {
        GameApp app(o);
        ASSERT_EQ(app.Run(out, err), 0) << err.str();
    }
    // The nail's own surfaces change with the camera's finger; its decorations must not.
    for (const auto& [holder, count] : {std::pair{"StikerHolder", 2u}, {"CirkonHolder", 2u}}) {
        SCOPED_TRACE(holder);
        const auto saved = Read((dir / "saved/nail.json").string(), holder);
        EXPECT_EQ(saved.size(), count); // two stickers; the stone and its unit-scale gem
        ExpectSame(saved, Read((dir / "reopened/nail.json").string(), holder));
    }

    const auto savedRing = Read((dir / "saved/ring.json").string());
    ASSERT_FALSE(savedRing.empty());
    ExpectSame(savedRing, Read((dir / "reopened/ring.json").string()));
    // The ring finger wears a ring: its band's renderer is on.
    bool shown = false;
    for (const DumpedObject& part : savedRing) {
        if (part.path.ends_with("/RingWithStone")) {
            for (const std::string& t : part.text) {
                shown =
                    shown || t.find("\"type\": \"MeshRenderer\", \"enabled\": true, \"fields\": "
                                    "{\"enabled\": true") != std::string::npos;
            }
        }
    }
    EXPECT_TRUE(shown);
}

} // namespace
