/*
 * Checks how scene XML turns into objects and how mistakes in it are reported. The good files
 * cover values, references, lists, assets and curves, and compare the built components field by
 * field. A table of broken files, run as one parameterized test per row, expects a file, line and
 * reason for each and an untouched scene. Two rules run through it all: references resolve only
 * after the whole file is read, and callbacks run only once the whole scene is built without
 * errors.
 */
#include "platform/scene/SceneFileReader.h"

#include "SceneFileTestSupport.h"

#include "platform/scene/LayerMask.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using SceneFileReaderTest = SceneFileTest;

TEST_F(SceneFileReaderTest, BuildsObjectsTransformsAndEveryKindOfValue) {
    // Each Lamp field has a value unlike its neighbours', so a mixed-up component or field shows.
    // The label holds XML escapes and &#10;, which has to arrive as a real line break, and
    // brightness uses an exponent.
    const std::string file = Put("Scenes/Room.xml", R"(<scene name="Room">
  <layers><layer index="8" name="NokatMaska"/></layers>
  <object name="Ceiling" layer="8" tag="MainCamera">
    <transform position="0 2.5 -10" rotation="90 0 0" scale="2 2 2"/>
    <Lamp enabled="0" lit="1" power="-3" brightness="1.5E-05" hours="0.125" label="a &lt;b&gt; &amp;&#10;c"
          size="1 2" offset="1 2 3" bounds="1 2 3 4" turn="0 0 0 1" tint="1 0.5 0 0.25"
          glow="255 128 0 7" mode="2"/>
    <object name="Bulb" active="0"/>
  </object>
</scene>
)");
    ASSERT_TRUE(SceneFileReader::Load(file, scene));

    ASSERT_EQ(scene.rootCount(), 1);
    GameObject& ceiling = *scene.GetRootGameObjects()[0];
    EXPECT_EQ(ceiling.name, "Ceiling");
    EXPECT_EQ(ceiling.layer(), 8);
    EXPECT_EQ(ceiling.tag, "MainCamera");
    // The file's <layers> block names layer 8 globally, through LayerMask, while the object itself
    // refers to it by number.
    EXPECT_EQ(LayerMask::LayerToName(8), "NokatMaska");
    const Transform& t = ceiling.transform();
    EXPECT_EQ(t.localPosition(), Vector3(0, 2.5f, -10));
    // Compared with a tolerance, since an angle that goes through a rotation need not come back
    // exact.
    EXPECT_NEAR(t.localEulerAngles().x, 90, 1e-3);
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));

    const Lamp& lamp = *ceiling.GetComponent<Lamp>();
    // enabled is an attribute of every component, not a field of Lamp, and is read as 1 or 0 like
    // the flags.
    EXPECT_FALSE(lamp.enabled());
    EXPECT_TRUE(lamp.lit);
    EXPECT_EQ(lamp.power, -3);
    EXPECT_FLOAT_EQ(lamp.brightness, 1.5e-05f);
    EXPECT_DOUBLE_EQ(lamp.hours, 0.125);
    EXPECT_EQ(lamp.label, "a <b> &\nc");
    EXPECT_EQ(lamp.size, Vector2(1, 2));
    EXPECT_EQ(lamp.offset, Vector3(1, 2, 3));
    EXPECT_EQ(lamp.bounds, Vector4(1, 2, 3, 4));
    EXPECT_EQ(lamp.tint, Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(lamp.glow, Color32(255, 128, 0, 7));
    // An enum field is written as its number: mode="2" is Cold.
    EXPECT_EQ(lamp.mode, Lamp::Mode::Cold);

    Transform* bulb = t.Find("Bulb");
    ASSERT_NE(bulb, nullptr);
    EXPECT_FALSE(bulb->gameObject().activeSelf());
}

TEST_F(SceneFileReaderTest, ResolvesReferencesListsAndRecordsAfterTheWholeFile) {
    // Wiring comes first and refers to objects further down the file.
    const std::string file = Put("Scenes/Wired.xml", R"(<scene>
  <object name="Panel">
    <Wiring>
      <lamp ref="/Hall/Lamp"/>
      <button ref="/Hall/Lamp/Switch"/>
      <anchor ref="/Panel"/>
      <codes><item>3</item><item>1</item></codes>
      <chain><item ref="/Hall"/><item ref=""/><item ref="/Hall/Lamp" type="Lamp"/></chain>
      <bulbs><item watts="40"><socket ref="/Hall"/></item><item watts="60"/></bulbs>
      <spare watts="25"/>
    </Wiring>
  </object>
  <object name="Hall">
    <object name="Lamp">
      <Lamp/>
      <object name="Switch" active="0"/>
    </object>
  </object>
</scene>
)");
    ASSERT_TRUE(SceneFileReader::Load(file, scene));

    GameObject* hall = GameObject::Find("/Hall");
    GameObject* lampObject = GameObject::Find("/Hall/Lamp");
    // Asserted first, as the checks below go through these pointers.
    ASSERT_NE(hall, nullptr);
    ASSERT_NE(lampObject, nullptr);
    const Wiring& wiring = *GameObject::Find("Panel")->GetComponent<Wiring>();
    EXPECT_EQ(wiring.lamp.get(), lampObject->GetComponent<Lamp>());
    EXPECT_TRUE(wiring.lampSetAtAwake) << "Awake ran before the reference was set";
    ASSERT_NE(wiring.button.get(), nullptr);
    EXPECT_EQ(wiring.button->name, "Switch") << "inactive objects resolve too";
    // The path names an object, but the field holds its Transform: the reader picks the part that
    // fits the field's type.
    EXPECT_EQ(wiring.anchor.get(), &wiring.transform());
    EXPECT_EQ(wiring.codes, (std::vector<int>{3, 1}));
    ASSERT_EQ(wiring.chain.size(), 3u);
    EXPECT_EQ(wiring.chain[0].get(), hall);
    // ref="" is a null entry, not an error, and keeps its place, so the later items don't move up.
    EXPECT_EQ(wiring.chain[1].get(), nullptr);
    // With type="Lamp" the object must have a Lamp, but the entry is still the object itself.
    EXPECT_EQ(wiring.chain[2].get(), lampObject);
    ASSERT_EQ(wiring.bulbs.size(), 2u);
    EXPECT_EQ(wiring.bulbs[0].watts, 40);
    EXPECT_EQ(wiring.bulbs[0].socket.get(), hall);
    EXPECT_EQ(wiring.bulbs[1].watts, 60);
    // A field that an item leaves out keeps its default, here null.
    EXPECT_EQ(wiring.bulbs[1].socket.get(), nullptr);
    EXPECT_EQ(wiring.spare.watts, 25);
}

TEST_F(SceneFileReaderTest, SetsAssetFieldsThroughTheirResolver) {
    // Asset fields are written as text, as an attribute for a single one and as item content in a
    // list. The empty item stands for no asset.
    const std::string file = Put("Scenes/Paint.xml", R"(<scene>
  <object name="Nail">
    <Painted swatch="Swatch/red"><palette><item>Swatch/gold</item><item></item></palette></Painted>
  </object>
</scene>
)");
    ASSERT_TRUE(SceneFileReader::Load(file, scene));
    const Painted& painted = *GameObject::Find("Nail")->GetComponent<Painted>();
    ASSERT_NE(painted.swatch, nullptr);
    EXPECT_EQ(painted.swatch->name, "red");
    // Two entries, since the empty item counts; it is null and must not make the load fail.
    ASSERT_EQ(painted.palette.size(), 2u);
    ASSERT_NE(painted.palette[0], nullptr);
    EXPECT_EQ(painted.palette[0]->name, "gold");
    EXPECT_EQ(painted.palette[1], nullptr);
}

TEST_F(SceneFileReaderTest, CallbacksRunOnlyWhenTheWholeSceneIsBuilt) {
    // Hidden is inactive, so its Recorder must stay silent. Were objects woken while reading, a
    // callback could run before the objects further down exist.
    const std::string file = Put("Scenes/Order.xml", R"(<scene>
  <object name="First"><Recorder/></object>
  <object name="Second"><Recorder/><object name="Hidden" active="0"><Recorder/></object></object>
</scene>
)");
    ASSERT_TRUE(SceneFileReader::Load(file, scene));
    // Object by object in file order, with Awake and OnEnable together for each, not all Awakes
    // first.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"First.Awake", "First.OnEnable",
                                                         "Second.Awake", "Second.OnEnable"}));
}

// ---- curves ----

struct GoodCurve {
    // Shown by SCOPED_TRACE on failure, and used as the name of the row's scene.
    const char* what;
    const char* fields; // inside <Dimmer>
    // Expected keys of the fade field, each as time, value, in tangent, out tangent.
    std::vector<Keyframe> fade;
    // Expected keys of each curve in the steps list, one inner list per <item>.
    std::vector<std::vector<Keyframe>> steps;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

// Missing tangents take the slope of the straight line to the neighbour. For keys (0, 0), (1, 2),
// (3, 2) the slopes are 2 / 1 = 2 and 0 / 2 = 0, so the middle key gets in 2 and out 0, and the
// open ends get 0. A tangent that is given stays: out="5" is kept while the next key's missing in
// becomes 1 / 2 = 0.5. A row that doesn't mention fade expects the two keys set in code, but
// <fade/> clears them. The check after the loop picks the step row by its index 5, so add new rows
// at the end.
const GoodCurve kGoodCurves[] = {
    {"not mentioned keeps the code default", "", {{0, 1, 0, 0}, {1, 0, 0, 0}}, {}},
    {"no keys", "<fade/>", {}, {}},
    {"every tangent given",
     R"(<fade><key time="0" value="0" in="3" out="0.5"/>
              <key time="1E-05" value="-1" in="2" out="-1E-05"/></fade>)",
     {{0, 0, 3, 0.5f}, {1e-05f, -1, 2, -1e-05f}},
     {}},
    {"keys without tangents make a polyline, flat at the ends",
     R"(<fade><key time="0" value="0"/><key time="1" value="2"/><key time="3" value="2"/></fade>)",
     {{0, 0, 0, 2}, {1, 2, 2, 0}, {3, 2, 0, 0}},
     {}},
    {"a given tangent stays, the missing one slopes",
     R"(<fade><key time="0" value="0" out="5"/><key time="2" value="1" out="4"/></fade>)",
     {{0, 0, 0, 5}, {2, 1, 0.5f, 4}},
     {}},
    {"an infinite tangent makes a step",
     R"(<fade><key time="0" value="1" out="INF"/><key time="1" value="0" in="-INF"/></fade>)",
     {{0, 1, 0, kInf}, {1, 0, -kInf, 0}},
     {}},
    {"curves in a list are their items",
     R"(<steps><item><key time="0.5" value="7"/></item><item/></steps>)",
     {{0, 1, 0, 0}, {1, 0, 0, 0}},
     {{{0.5f, 7, 0, 0}}, {}}},
};

TEST_F(SceneFileReaderTest, ReadsCurvesFromTheirKeys) {
    for (const GoodCurve& c : kGoodCurves) {
        SCOPED_TRACE(c.what);
        // A scene for each row, so that root object 0 is the one this row built and not one left
        // from an earlier row.
        Scene& s = runtime.CreateScene(c.what, 1);
        // The row gives only what stands inside <Dimmer>; LoadText reads the result from memory,
        // and "curve.xml" is just the name for messages.
        const std::string text = std::string("<scene><object name=\"A\"><Dimmer>") + c.fields +
                                 "</Dimmer></object></scene>";
        ASSERT_TRUE(SceneFileReader::LoadText(text, "curve.xml", s))
            << ::testing::PrintToString(log.Messages(LogType::Error));
        const Dimmer& dimmer = *s.GetRootGameObjects()[0]->GetComponent<Dimmer>();
        EXPECT_EQ(dimmer.fade.keys(), c.fade);
        // Asserted, because the loop indexes both lists by the expected size.
        ASSERT_EQ(dimmer.steps.size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(dimmer.steps[i].keys(), c.steps[i]) << i;
        }
    }
    // The step holds the left value across its segment.
    EXPECT_EQ(AnimationCurve(kGoodCurves[5].fade).Evaluate(0.9f), 1.0f);
}

// ---- broken files: each gives the file, the line and the reason ----

struct BrokenFile {
    // Becomes the test's name as well, so it must stay unique even after its punctuation has
    // turned into underscores.
    const char* what;
    const char* text;
    // Line of the expected error, counted from 1; the "\n" in the text decide it.
    int line;
    // The whole message after "file:line: ", compared exactly and not as a part.
    const char* reason;
};

// Takes the scene, log and file helpers from the fixture and adds the table row as parameter;
// TEST_P runs once per row.
class BrokenSceneFileTest : public SceneFileTest,
                            public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenSceneFileTest, FailsWithFileLineAndReasonAndBuildsNothing) {
    const BrokenFile& c = GetParam();
    // Every file also holds a good object with a callback, which must neither stay nor wake.
    const std::string file = Put("Scenes/Broken.xml", c.text);
    // Filled by Load besides the log, so the test can check file, line and reason apart and then
    // the joined text.
    std::vector<SceneFileError> errors;

    EXPECT_FALSE(SceneFileReader::Load(file, scene, &errors));

    // Exactly one error: a mistake must not set off follow-up errors, so each row holds a single
    // one. It is an ASSERT because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.what << ": "
                                 << ::testing::PrintToString(log.Messages(LogType::Error));
    EXPECT_EQ(errors[0].file, file);
    EXPECT_EQ(errors[0].line, c.line) << c.what;
    EXPECT_EQ(errors[0].reason, c.reason) << c.what;
    // The log entry has the form "file:line: reason", the same that ToString gives.
    EXPECT_TRUE(
        log.Contains(LogType::Error, file + ":" + std::to_string(c.line) + ": " + c.reason));
    // All or nothing: the objects read before the mistake must be gone too, not just the one that
    // failed.
    EXPECT_EQ(scene.rootCount(), 0) << c.what;
    // An object that had woken would have run game code for a scene that never came to be.
    EXPECT_TRUE(Recorder::Log().empty()) << c.what;
}

const BrokenFile kBrokenFiles[] = {
    {"malformed XML", "<scene>\n<object name=\"A\"><Recorder/>\n</scene>\n", 3,
     "malformed XML: Start-end tags mismatch"},
    {"not a scene", "<level/>\n", 1, "the root element is <level>, not <scene>"},
    {"unknown component type",
     "<scene>\n<object name=\"A\"><Recorder/>\n<Lampp/>\n</object>\n</scene>", 3,
     "unknown component type 'Lampp'"},
    {"unknown field",
     "<scene>\n<object name=\"A\"><Recorder/>\n<Lamp powr=\"3\"/></object></scene>", 3,
     "unknown field 'powr' for Lamp"},
    {"bad integer",
     "<scene>\n<object name=\"A\"><Recorder/>\n<Lamp\n power=\"3x\"/></object></scene>", 4,
     "bad integer '3x' for field 'power' of Lamp"},
    {"decimal comma",
     "<scene><object name=\"A\"><Recorder/><Lamp brightness=\"1,5\"/></object></scene>", 1,
     "bad number '1,5' for field 'brightness' of Lamp"},
    {"short vector",
     "<scene><object name=\"A\"><Recorder/>\n<Lamp offset=\"1 2\"/></object></scene>", 2,
     "bad vector (3 numbers) '1 2' for field 'offset' of Lamp"},
    {"flag as word", "<scene><object name=\"A\"><Recorder/>\n<Lamp lit=\"true\"/></object></scene>",
     2, "bad flag (1 or 0) 'true' for field 'lit' of Lamp"},
    {"colour channel over 255",
     "<scene><object name=\"A\"><Recorder/>\n<Lamp glow=\"0 0 0 256\"/></object></scene>", 2,
     "bad colour (r g b a, 0 ... 255) '0 0 0 256' for field 'glow' of Lamp"},
    {"value as element",
     "<scene><object name=\"A\"><Recorder/>\n<Lamp>\n<power>3</power></Lamp></object></scene>", 3,
     "field 'power' of Lamp is a value: write it as power=\"...\""},
    {"reference that does not resolve",
     "<scene><object name=\"A\"><Recorder/>\n<Wiring>\n<lamp "
     "ref=\"/A/Lamp\"/></Wiring></object></scene>",
     3, "reference '/A/Lamp' for field 'lamp' of Wiring does not resolve"},
    {"reference of the wrong type",
     "<scene><object name=\"A\"><Recorder/>\n<Wiring>\n<lamp "
     "ref=\"/A\"/></Wiring></object></scene>",
     3, "reference '/A' for field 'lamp' of Wiring: the object has nothing of the field's type"},
    {"reference to a missing component",
     "<scene><object name=\"A\"><Recorder/>\n<Wiring>\n<button ref=\"/A\" "
     "type=\"Lamp\"/></Wiring></object></scene>",
     3, "reference '/A' for field 'button' of Wiring: the object has no Lamp"},
    {"reference not from the root",
     "<scene><object name=\"A\"><Recorder/>\n<Wiring><button ref=\"A\"/></Wiring></object></scene>",
     2,
     "reference 'A' for field 'button' of Wiring must be a path from the root, starting with '/'"},
    {"reference as attribute",
     "<scene><object name=\"A\"><Recorder/>\n<Wiring button=\"/A\"/></object></scene>", 2,
     "field 'button' of Wiring is written as <name ref=\"/path\"/>"},
    {"list item not <item>",
     "<scene><object "
     "name=\"A\"><Recorder/><Wiring><codes>\n<code>1</code></codes></Wiring></object></scene>",
     2, "unexpected <code> in list 'codes' of Wiring (elements are <item>)"},
    {"bad list item",
     "<scene><object "
     "name=\"A\"><Recorder/><Wiring><codes><item>1</item>\n<item>x</item></codes></Wiring></"
     "object></scene>",
     2, "bad integer 'x' for field 'item' of Wiring"},
    {"unknown record field",
     "<scene><object name=\"A\"><Recorder/><Wiring>\n<spare wats=\"3\"/></Wiring></object></scene>",
     2, "unknown field 'wats' for Wiring.spare"},
    {"object without a name", "<scene><object name=\"A\"><Recorder/></object>\n<object/></scene>",
     2, "<object> without a name"},
    {"layer out of range",
     "<scene><object name=\"A\"><Recorder/></object>\n<object name=\"B\" layer=\"32\"/></scene>", 2,
     "bad layer '32' (0 ... 31)"},
    {"bad active flag",
     "<scene><object name=\"A\"><Recorder/></object>\n<object name=\"B\" active=\"yes\"/></scene>",
     2, "bad flag (1 or 0) 'yes' for active"},
    {"unknown object attribute",
     "<scene><object name=\"A\"><Recorder/></object>\n<object name=\"B\" colour=\"red\"/></scene>",
     2, "unknown attribute 'colour' of <object>"},
    {"bad transform",
     "<scene><object name=\"A\"><Recorder/>\n<transform position=\"1 2 x\"/></object></scene>", 2,
     "bad vector (3 numbers) '1 2 x' for transform position"},
    {"second transform",
     "<scene><object name=\"A\"><Recorder/><transform/>\n<transform/></object></scene>", 2,
     "a second <transform> for 'A'"},
    {"bad enabled flag",
     "<scene><object name=\"A\"><Recorder/>\n<Lamp enabled=\"off\"/></object></scene>", 2,
     "bad flag (1 or 0) 'off' for enabled"},
    {"missing prefab",
     "<scene><object name=\"A\"><Recorder/></object>\n<prefab path=\"Prefabs/None\"/></scene>", 2,
     "prefab 'Prefabs/None' does not exist"},
    {"override outside a prefab",
     "<scene><object name=\"A\"><Recorder/>\n<override path=\"B\"/></object></scene>", 2,
     "<override> belongs directly in a <prefab> instance"},
    {"asset that does not resolve",
     "<scene><object name=\"A\"><Recorder/>\n<Painted swatch=\"Paint/red\"/></object></scene>", 2,
     "asset 'Paint/red' for field 'swatch' of Painted: no swatch 'Paint/red'"},
    {"bad layer index",
     "<scene><layers>\n<layer index=\"40\" name=\"X\"/></layers><object "
     "name=\"A\"><Recorder/></object></scene>",
     2, "bad layer index '40' (0 ... 31)"},
    {"curve key without a value",
     "<scene><object name=\"A\"><Recorder/><Dimmer><fade>\n<key time=\"0\"/></fade></Dimmer>"
     "</object></scene>",
     2, "a key of field 'fade' of Dimmer has no value=\"...\""},
    {"curve key without a time",
     "<scene><object name=\"A\"><Recorder/><Dimmer><fade>\n<key value=\"0\"/></fade></Dimmer>"
     "</object></scene>",
     2, "a key of field 'fade' of Dimmer has no time=\"...\""},
    {"curve key with a bad number",
     "<scene><object name=\"A\"><Recorder/><Dimmer><fade><key time=\"0\"\n value=\"1,5\"/>"
     "</fade></Dimmer></object></scene>",
     2, "bad number '1,5' for the value of a key of field 'fade' of Dimmer"},
    {"curve key with a bad tangent",
     "<scene><object name=\"A\"><Recorder/><Dimmer><fade>\n<key time=\"0\" value=\"0\" "
     "in=\"x\"/></fade></Dimmer></object></scene>",
     2, "bad number 'x' for the in tangent of a key of field 'fade' of Dimmer"},
    {"curve key with a NaN tangent",
     "<scene><object name=\"A\"><Recorder/><Dimmer><fade>\n<key time=\"0\" value=\"0\" "
     "out=\"NAN\"/></fade></Dimmer></object></scene>",
     2, "bad number 'NAN' for the out tangent of a key of field 'fade' of Dimmer"},
    {"curve key at an infinite time",
     "<scene><object name=\"A\"><Recorder/><Dimmer><fade>\n<key time=\"INF\" value=\"0\"/>"
     "</fade></Dimmer></object></scene>",
     2, "bad number 'INF' for the time of a key of field 'fade' of Dimmer"},
    {"curve keys at the same time",
     "<scene><object name=\"A\"><Recorder/><Dimmer><fade><key time=\"0.5\" value=\"0\"/>\n"
     "<key time=\"0.5\" value=\"1\"/></fade></Dimmer></object></scene>",
     2, "key times of field 'fade' of Dimmer must increase"},
    {"curve keys going back in time",
     "<scene><object name=\"A\"><Recorder/><Dimmer><fade><key time=\"1\" value=\"0\"/>\n"
     "<key time=\"0.5\" value=\"1\"/></fade></Dimmer></object></scene>",
     2, "key times of field 'fade' of Dimmer must increase"},
    {"curve key with an unknown attribute",
     "<scene><object name=\"A\"><Recorder/><Dimmer><fade><key time=\"0\" value=\"0\"\n"
     "tangent=\"1\"/></fade></Dimmer></object></scene>",
     2, "unknown attribute 'tangent' of a key of field 'fade' of Dimmer"},
    {"curve element that is not a key",
     "<scene><object name=\"A\"><Recorder/><Dimmer><fade>\n<point time=\"0\" value=\"0\"/>"
     "</fade></Dimmer></object></scene>",
     2, "unexpected <point> in curve 'fade' of Dimmer (elements are <key>)"},
    {"curve with an attribute",
     "<scene><object name=\"A\"><Recorder/><Dimmer>\n<fade loop=\"1\"/></Dimmer></object>"
     "</scene>",
     2, "unknown attribute 'loop' of curve 'fade' of Dimmer"},
    {"curve as attribute",
     "<scene><object name=\"A\"><Recorder/>\n<Dimmer fade=\"0 1\"/></object></scene>", 2,
     "field 'fade' of Dimmer is written as <name><key time=\"...\" value=\"...\"/></name>"},
    {"bad key in a list of curves",
     "<scene><object name=\"A\"><Recorder/><Dimmer><steps><item>\n<key time=\"x\" "
     "value=\"0\"/></item></steps></Dimmer></object></scene>",
     2, "bad number 'x' for the time of a key of field 'item' of Dimmer"},
    {"stray element in the scene",
     "<scene><object name=\"A\"><Recorder/></object>\n<objects/></scene>", 2,
     "unexpected <objects> (objects are <object> or <prefab>)"},
};

// Makes one test per row, named after its what text so a failing row can be seen and run alone.
INSTANTIATE_TEST_SUITE_P(Table, BrokenSceneFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique. "list item not <item>" becomes
                             // "list_item_not__item_".
                             std::string name;
                             for (const char* p = info.param.what; *p != '\0'; ++p) {
                                 // The cast is needed because std::isalnum is undefined for
                                 // negative values, which a plain char can hold.
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

TEST_F(SceneFileReaderTest, ReportsEveryErrorOfTheFileInOrder) {
    // Three mistakes of different kinds: a value, a component type and a reference. The last can
    // be noticed only once the file is read, and the reader must carry on past the first two to
    // get there.
    const std::string file = Put("Scenes/Many.xml", R"(<scene>
  <object name="A">
    <Lamp power="x"/>
    <Nope/>
    <Wiring><lamp ref="/Z"/></Wiring>
  </object>
</scene>
)");
    std::vector<SceneFileError> errors;
    EXPECT_FALSE(SceneFileReader::Load(file, scene, &errors));
    // Joined to text, so that one comparison covers number, order, file, line and reason.
    std::vector<std::string> lines;
    for (const auto& e : errors) {
        lines.push_back(e.ToString());
    }
    // In the order of the file's lines, so a person can work through them from top to bottom.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         file + ":3: bad integer 'x' for field 'power' of Lamp",
                         file + ":4: unknown component type 'Nope'",
                         file + ":5: reference '/Z' for field 'lamp' of Wiring does not resolve"}));
    // Each error is logged once, with no summary line added.
    EXPECT_EQ(log.Messages(LogType::Error).size(), 3u);
}

TEST_F(SceneFileReaderTest, AMissingFileIsAnErrorAtLineZero) {
    std::vector<SceneFileError> errors;
    // Only the path is built here, without Put, so no such file gets written.
    const std::string file = (assets / "Scenes/None.xml").string();
    EXPECT_FALSE(SceneFileReader::Load(file, scene, &errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, file);
    // No line was ever read, so 0 marks an error of the file as a whole; real lines start at 1.
    EXPECT_EQ(errors[0].line, 0);
    // rfind with position 0 matches at the start only, so this checks the beginning of the reason
    // and leaves the rest open.
    EXPECT_EQ(errors[0].reason.rfind("can't read the scene file", 0), 0u) << errors[0].reason;
}

} // namespace
