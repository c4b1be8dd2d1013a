/*
 * Gives the scene file and scene manager tests their component types and their fixture. Each
 * component hands its members to a visitor in Fields, under the names that show up in the written
 * XML, such as lit="1" on <Lamp>. RegisterSceneFileTestTypes ties the types to their tag names and
 * installs the resolver that turns a path into a Swatch. SceneFileTest runs it in its constructor,
 * before the test body, and points the assets path at a temporary folder, which Put then fills
 * with files.
 */
#pragma once

#include "SceneTestSupport.h"
#include "support/TempDir.h"

#include "platform/io/Application.h"
#include "platform/log/Debug.h"
#include "platform/scene/AssetRef.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/PersistentCall.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Keys in failure messages.
inline void PrintTo(const Keyframe& k, std::ostream* os) {
    *os << "{" << k.time << ", " << k.value << ", in " << k.inTangent << ", out " << k.outTangent
        << "}";
}

// Component types for the scene file tests, one per kind of field.

// Every scalar kind.
class Lamp : public Behaviour {
public:
    enum class Mode { Off, Warm, Cold };

    bool lit = false;
    int power = 0;
    float brightness = 1.0f;
    double hours = 0.0;
    std::string label;
    Vector2 size;
    Vector3 offset;
    Vector4 bounds;
    Quaternion turn;
    Color tint = Color(1, 1, 1, 1);
    Color32 glow;
    Mode mode = Mode::Off;
    std::vector<std::string> notes;
    std::vector<std::string> calls; // what the method table delivered

    void Fields(FieldVisitor& v) override {
        v.Field("lit", lit);
        v.Field("power", power);
        v.Field("brightness", brightness);
        v.Field("hours", hours);
        v.Field("label", label);
        v.Field("size", size);
        v.Field("offset", offset);
        v.Field("bounds", bounds);
        v.Field("turn", turn);
        v.Field("tint", tint);
        v.Field("glow", glow);
        v.Field("mode", mode);
        v.Field("notes", notes);
    }

    void SwitchOn() { calls.push_back("SwitchOn"); }
    void SetPower(int value) { calls.push_back("SetPower " + std::to_string(value)); }
    // std::to_string prints six decimals, so Dim(0.5f) is noted as "Dim 0.500000".
    void Dim(float value) { calls.push_back("Dim " + std::to_string(value)); }
    void Label(const std::string& text) { calls.push_back("Label " + text); }
    void Lit(bool value) { calls.push_back(value ? "Lit 1" : "Lit 0"); }
    // Null is allowed and noted as "Follow null".
    void Follow(GameObject* go) { calls.push_back("Follow " + (go ? go->name : "null")); }

    // A PersistentCall finds its method by these strings, so they must match what tests put in its
    // method member. The six methods take no argument, an int, a float, a string, a bool and an
    // object.
    static void RegisterMethods(MethodRegistry<Lamp>& r) {
        r.Method("SwitchOn", &Lamp::SwitchOn)
            .Method("SetPower", &Lamp::SetPower)
            .Method("Dim", &Lamp::Dim)
            .Method("Label", &Lamp::Label)
            .Method("Lit", &Lamp::Lit)
            .Method("Follow", &Lamp::Follow);
    }
};

// A record inside a component.
struct Bulb {
    int watts = 0;
    ObjectRef<GameObject> socket;

    // A plain member, not an override: a record has no component base, and Wiring passes it to the
    // visitor as a field value.
    void Fields(FieldVisitor& v) {
        v.Field("watts", watts);
        v.Field("socket", socket);
    }
};

// References, lists, records and persistent calls. Awake notes what it saw.
class Wiring : public Behaviour {
public:
    ObjectRef<Lamp> lamp;
    ObjectRef<GameObject> button;
    ObjectRef<Transform> anchor;
    std::vector<int> codes;
    std::vector<ObjectRef<GameObject>> chain;
    std::vector<Bulb> bulbs;
    Bulb spare;
    PersistentCallList onFlip;

    // Not passed to the visitor. It keeps whether lamp was already resolved when Awake ran, which
    // can't be told later from lamp itself.
    bool lampSetAtAwake = false;

    void Fields(FieldVisitor& v) override {
        v.Field("lamp", lamp);
        v.Field("button", button);
        v.Field("anchor", anchor);
        v.Field("codes", codes);
        v.Field("chain", chain);
        v.Field("bulbs", bulbs);
        v.Field("spare", spare);
        v.List("onFlip", onFlip);
    }

protected:
    void Awake() override { lampSetAtAwake = static_cast<bool>(lamp); }
};

// A shared asset type with a resolver that knows the paths "Swatch/<name>".
struct Swatch {
    std::string name;
};

class Painted : public Component {
public:
    std::shared_ptr<Swatch> swatch;
    std::vector<std::shared_ptr<Swatch>> palette;

    void Fields(FieldVisitor& v) override {
        v.Field("swatch", swatch);
        v.Field("palette", palette);
    }
};

// Curve fields, alone and in a list.
class Dimmer : public Component {
public:
    // Not empty by default, so a reader has to replace these two keys and not add to them.
    AnimationCurve fade{{0.0f, 1.0f}, {1.0f, 0.0f}};
    std::vector<AnimationCurve> steps;

    void Fields(FieldVisitor& v) override {
        v.Field("fade", fade);
        v.Field("steps", steps);
    }
};

// Called by the fixture for each test, so registering the same names again in one process has to
// work.
inline void RegisterSceneFileTestTypes() {
    ComponentRegistry::Register<Lamp>("Lamp");
    ComponentRegistry::Register<Wiring>("Wiring");
    ComponentRegistry::Register<Painted>("Painted");
    ComponentRegistry::Register<Dimmer>("Dimmer");
    ComponentRegistry::Register<Recorder>("Recorder");
    AssetResolvers::Register<Swatch>([](std::string_view path, std::string* error) {
        constexpr std::string_view prefix = "Swatch/";
        // substr stops at the end of the path, so a short one like "Swatch" just compares unequal.
        if (path.substr(0, prefix.size()) != prefix) {
            *error = "no swatch '" + std::string(path) + "'";
            return std::shared_ptr<Swatch>();
        }
        // "Swatch/red" gives a Swatch named "red". Each call makes a new object.
        return std::make_shared<Swatch>(Swatch{std::string(path.substr(prefix.size()))});
    });
}

// A runtime with an active scene, an assets folder of its own (prefabs in its Resources/) and
// the log captured.
class SceneFileTest : public ::testing::Test {
protected:
    // The members exist by now, so the assets folder is there to be named. The Recorder log is
    // static and would still hold the lines of an earlier test.
    SceneFileTest() {
        RegisterSceneFileTestTypes();
        Application::SetAssetsPath(assets.Path().string());
        Recorder::Log().clear();
    }
    // Runs before the members are destroyed, so the assets path is reset while the temporary
    // folder object still exists.
    ~SceneFileTest() override { Application::SetAssetsPath(""); }

    // Writes text into the assets folder at rel (folders made as needed); returns the path.
    std::string Put(const std::string& rel, const std::string& text) const {
        const std::filesystem::path path = assets / rel;
        std::filesystem::create_directories(path.parent_path());
        // Binary mode keeps line ends as given. The stream is a temporary, closed at the end of
        // this statement, so the file is complete when the path is returned. A file already there
        // is replaced.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Members are built in this order and destroyed in reverse: the log capture is there before
    // the runtime starts and until after it is gone, and scene needs runtime.
    TempDir assets;
    LogCapture log;
    Runtime runtime;
    // After a load in Single mode this scene is no longer a loaded one; ask SceneManager for the
    // active scene then.
    Scene& scene = runtime.CreateScene("Test", 0);
};
