/*
 * Checks that scenes and prefabs written as XML text read back with the same content. Build makes
 * one scene with many kinds of field; the round trip tests write it, load the text into a second
 * scene or through PrefabLibrary, and compare FieldDump strings. Another test sets references and
 * an asset that the format can't express and expects a warning for each, with the rest still
 * written. The last test takes SceneFileValues alone, without a runtime, and pins down the text
 * form of single values.
 */
#include "platform/scene/SceneFileWriter.h"

#include "SceneFileTestSupport.h"

#include "platform/scene/FieldDump.h"
#include "platform/scene/LayerMask.h"
#include "platform/scene/PrefabLibrary.h"
#include "platform/scene/SceneFileReader.h"
#include "platform/scene/SceneFileValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Joins the dumps in root order, so the order of the roots counts in a comparison too.
std::string DumpRoots(const Scene& s) {
    std::string out;
    for (const GameObject* root : s.GetRootGameObjects()) {
        out += FieldDump::Dump(*root);
    }
    return out;
}

class SceneFileWriterTest : public SceneFileTest {
protected:
    // A scene with every kind of field, built in code.
    void Build() {
        // The writer puts this name beside the index in the <layer> element, which the round trip
        // test looks for.
        LayerMask::SetLayerName(8, "NokatMaska");
        GameObject* hall = GameObject::Create("Hall");
        hall->tag = "MainCamera";
        hall->SetLayer(8);
        hall->transform().SetLocalPosition({1, -2.5f, 1e-05f});
        hall->transform().SetLocalEulerAngles({0, 90, 0});
        hall->transform().SetLocalScale({2, 2, 2});
        Lamp& lamp = hall->AddComponent<Lamp>();
        lamp.SetEnabled(false);
        lamp.lit = true;
        lamp.power = -7;
        // One digit more than the text keeps: it is written as 1.234568E+07, which reads as
        // 12345680. So the copy's brightness can't be compared with this value exactly.
        lamp.brightness = 12345678.0f;
        lamp.hours = 0.1;
        // Spaces at both ends, markup characters, quotes, a line break and a tab. XML turns a raw
        // line break or tab in an attribute into a space, so they survive only if written as
        // character references.
        lamp.label = "  a <b> & \"c\"\n\td ";
        lamp.size = {0.5f, 0.25f};
        lamp.offset = {1, 2, 3};
        lamp.bounds = {1, 2, 3, 4};
        lamp.turn = {0, 0.7071068f, 0, 0.7071068f};
        lamp.tint = {1, 0.5f, 0.25f, 0};
        lamp.glow = {255, 0, 7, 128};
        lamp.mode = Lamp::Mode::Warm;
        // A blank and an empty entry, which must keep their places in the list and not be trimmed
        // or dropped.
        lamp.notes = {"  ", "", "x y"};
        GameObject* bulb = GameObject::Create("Bulb", &hall->transform());
        bulb->SetActive(false);
        Painted& painted = bulb->AddComponent<Painted>();
        std::string error;
        // Resolving by path, not assigning a pointer, gives the asset a path that the writer can
        // put in the file.
        AssetRefField(painted.swatch).Resolve("Swatch/red", &error);
        // The second slot stays null, to cover a list entry without an asset.
        painted.palette.resize(2);
        AssetRefField(painted.palette[0]).Resolve("Swatch/gold", &error);

        GameObject* panel = GameObject::Create("Panel");
        Wiring& wiring = panel->AddComponent<Wiring>();
        wiring.lamp = &lamp;
        wiring.button = bulb;
        wiring.anchor = &hall->transform();
        wiring.codes = {4, 0, -1};
        // The null in the middle has to stay, or bulb would move from index 2 to 1.
        wiring.chain = {ObjectRef<GameObject>(hall), nullptr, ObjectRef<GameObject>(bulb)};
        wiring.bulbs.resize(2);
        wiring.bulbs[0].watts = 40;
        wiring.bulbs[0].socket = hall;
        wiring.spare.watts = 25;
        // The target component and the method are given as text; "Follow" must be a name from
        // Lamp::RegisterMethods. The argument kind "object" goes with objectArgument.
        PersistentCall call;
        call.target = hall;
        call.component = "Lamp";
        call.method = "Follow";
        call.argument = "object";
        call.objectArgument = panel;
        wiring.onFlip.Add(call);
    }
};

TEST_F(SceneFileWriterTest, WhatIsWrittenReadsBackTheSame) {
    Build();
    const std::string text = SceneFileWriter::Write(scene);
    EXPECT_NE(text.find("<Lamp enabled=\"0\" lit=\"1\" power=\"-7\" brightness=\"1.234568E+07\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<layer index=\"8\" name=\"NokatMaska\""), std::string::npos) << text;

    Scene& copy = runtime.CreateScene("Copy", 1);
    // The checks below index into the roots of the copy, so the test has to stop here if the load
    // failed.
    ASSERT_TRUE(SceneFileReader::LoadText(text, "copy.xml", copy))
        << ::testing::PrintToString(log.Messages(LogType::Error)) << text;

    EXPECT_EQ(DumpRoots(copy), DumpRoots(scene)) << text;
    // Equal dumps don't show which scene a reference points into, since both scenes hold objects
    // of the same names. The pointer checks below settle that. Roots keep their order of creation:
    // 0 is Hall, 1 is Panel.
    const Wiring& wiring = *copy.GetRootGameObjects()[1]->GetComponent<Wiring>();
    EXPECT_EQ(wiring.lamp->gameObject().scene(), &copy) << "references point into the copy";
    EXPECT_EQ(wiring.onFlip.calls()[0].objectArgument.get(), copy.GetRootGameObjects()[1]);
    const Lamp& lamp = *copy.GetRootGameObjects()[0]->GetComponent<Lamp>();
    EXPECT_EQ(lamp.label, "  a <b> & \"c\"\n\td ");
    EXPECT_EQ(lamp.notes, (std::vector<std::string>{"  ", "", "x y"}));
    // Nothing in Build is beyond the format, so no field may have been left out on the way.
    EXPECT_TRUE(log.Messages(LogType::Warning).empty());
}

TEST_F(SceneFileWriterTest, CurvesReadBackWithTheSameKeys) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Dimmer& dimmer = GameObject::Create("Dimmer")->AddComponent<Dimmer>();
    // A key is time, value, in tangent, out tangent. The infinite out tangent is written as INF
    // and must come back as infinity.
    dimmer.fade = AnimationCurve{{0, 1, 0, -0.5f}, {0.36f, 0.28f, 1e-05f, inf}, {1, 0, -2, 0}};
    // The empty curve must still take up an entry, so that two steps are read back.
    dimmer.steps = {AnimationCurve::Linear(0, 0, 2, 1), AnimationCurve()};

    const std::string text = SceneFileWriter::Write(scene);
    EXPECT_NE(text.find("<key time=\"0.36\" value=\"0.28\" in=\"1E-05\" out=\"INF\" />"),
              std::string::npos)
        << text;
    Scene& copy = runtime.CreateScene("Copy", 1);
    ASSERT_TRUE(SceneFileReader::LoadText(text, "copy.xml", copy))
        << ::testing::PrintToString(log.Messages(LogType::Error)) << text;

    const Dimmer& read = *copy.GetRootGameObjects()[0]->GetComponent<Dimmer>();
    // Exact comparison works here because these numbers fit in the digits the text keeps, unlike
    // the brightness in Build.
    EXPECT_EQ(read.fade.keys(), dimmer.fade.keys()) << text;
    ASSERT_EQ(read.steps.size(), 2u) << text;
    EXPECT_EQ(read.steps[0].keys(), dimmer.steps[0].keys()) << text;
    EXPECT_TRUE(read.steps[1].keys().empty()) << text;
}

TEST_F(SceneFileWriterTest, PrefabsWrittenFromTemplatesLoadBack) {
    Build();
    // Hall and its child hold no object references, those are on Panel, so nothing in the prefab
    // points outside it.
    const std::string text = SceneFileWriter::WritePrefab(*scene.GetRootGameObjects()[0]);
    // Load takes the path below Resources without the extension: "Prefabs/Hall" is
    // Resources/Prefabs/Hall.xml.
    Put("Resources/Prefabs/Hall.xml", text);
    GameObject* prefab = PrefabLibrary::Load("Prefabs/Hall");
    ASSERT_NE(prefab, nullptr) << text;
    EXPECT_EQ(FieldDump::Dump(*prefab), FieldDump::Dump(*scene.GetRootGameObjects()[0]));
}

TEST_F(SceneFileWriterTest, LeavesOutWhatTheFormatCannotHold) {
    // Must be created before the active scene changes: new objects go into the active scene, and
    // this one has to be outside the scene that is written.
    GameObject* outside = GameObject::Create("Outside");
    Scene& other = runtime.CreateScene("Other", 1);
    runtime.SetActiveScene(other);
    Wiring& wiring = GameObject::Create("Panel")->AddComponent<Wiring>();
    wiring.button = outside;
    // References are written as paths. Both children have the path /Panel/Twin, which leads to the
    // first, so a reference to the second can't be expressed.
    GameObject::Create("Twin", &wiring.transform());
    wiring.anchor = &GameObject::Create("Twin", &wiring.transform())->transform();
    Painted& painted = wiring.gameObject().AddComponent<Painted>();
    // Assigned directly, not through the resolver, so there is no path to write for it.
    painted.swatch = std::make_shared<Swatch>(Swatch{"made in code"});

    const std::string text = SceneFileWriter::Write(other);

    EXPECT_EQ(text.find("button"), std::string::npos) << text;
    EXPECT_EQ(text.find("anchor"), std::string::npos) << text;
    EXPECT_EQ(text.find("swatch="), std::string::npos) << text;
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Writing Wiring of 'Panel': field 'button' refers to "
                             "an object outside what is written; left out"));
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Writing Wiring of 'Panel': field 'anchor' refers to "
                             "'/Panel/Twin', which names an earlier object; "
                             "left out"));
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Writing Painted of 'Panel': asset of field 'swatch' "
                             "has no resource path; left out"));
}

TEST(SceneFileValuesTest, WritesInvariantNumbersAndReadsOnlyWholeValues) {
    EXPECT_EQ(SceneFileValues::Float(1e-05f), "1E-05");
    // Seven significant digits are kept, and the last one is rounded: 12345678 becomes
    // 1.234568E+07.
    EXPECT_EQ(SceneFileValues::Float(12345678.0f), "1.234568E+07");
    // The sign of a negative zero is dropped.
    EXPECT_EQ(SceneFileValues::Float(-0.0f), "0");
    EXPECT_EQ(SceneFileValues::Float(0.1f), "0.1");
    EXPECT_EQ(SceneFileValues::Float(-2.5f), "-2.5");
    EXPECT_EQ(SceneFileValues::Double(0.1), "0.1");
    EXPECT_EQ(SceneFileValues::Double(1e-20), "1E-20");
    EXPECT_EQ(SceneFileValues::Colour(Color32(1, 2, 3, 255)), "1 2 3 255");

    // A parse result equals the plain value when the text is good and tests false when it is not.
    // Whitespace around a number is allowed, and any whitespace may separate components.
    EXPECT_EQ(SceneFileValues::ParseFloat(" 1E-05 "), 1e-05f);
    EXPECT_EQ(SceneFileValues::ParseVector3("1\n2\t3"), Vector3(1, 2, 3));
    EXPECT_EQ(SceneFileValues::ParseInt("-12"), -12);
    // Text is refused as a whole: "1 2" isn't cut to 1, an empty or blank string isn't 0, and a
    // comma is no decimal point.
    for (const char* bad : {"", " ", "1,5", "1.5.2", "1 2", "abc", "+-1"}) {
        EXPECT_FALSE(SceneFileValues::ParseFloat(bad)) << '"' << bad << '"';
    }
    EXPECT_EQ(SceneFileValues::ParseInt(" 3 "), 3);
    // A fraction isn't truncated, hex isn't read, and a number beyond the int range is refused,
    // not wrapped or clamped.
    for (const char* bad : {"1.5", "0x10", "99999999999"}) {
        EXPECT_FALSE(SceneFileValues::ParseInt(bad)) << '"' << bad << '"';
    }
    // The count of components must match exactly, and a colour channel below 0 is refused, not
    // wrapped to 255. A flag is written as a digit, as in lit="1", so the word is no flag.
    EXPECT_FALSE(SceneFileValues::ParseVector2("1 2 3"));
    EXPECT_FALSE(SceneFileValues::ParseColor32("0 0 0 -1"));
    EXPECT_FALSE(SceneFileValues::ParseFlag("true"));
}

} // namespace
