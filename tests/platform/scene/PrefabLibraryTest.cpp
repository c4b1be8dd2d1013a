/*
 * Checks prefabs from both sides: instances written in a scene file with overrides, and copies
 * made from code. The fixture writes one sticker prefab before each test; the tests then load
 * scenes or call PrefabLibrary and compare the objects, the Recorder log and the errors. The
 * common thread is that a loaded prefab is a sleeping template: instances are changed and woken,
 * the template is not. The error tests follow a mistake from the prefab file outwards to the scene
 * line that used it.
 */
#include "platform/scene/PrefabLibrary.h"

#include "SceneFileTestSupport.h"

#include "platform/scene/SceneFileReader.h"

#include <gtest/gtest.h>

namespace {

// The values differ from level to level, so a test can tell which Lamp it got: power 1 on the
// root, 5 on Gem. The Wiring reference is a path from the prefab's own root, and must lead to the
// Gem of the same instance after copying.
constexpr const char* kSticker = R"(<prefab>
  <object name="Stiker" tag="Sticker">
    <transform position="1 0 0"/>
    <Lamp power="1" label="base"/>
    <Wiring><lamp ref="/Stiker/Holder/Gem"/></Wiring>
    <object name="Holder">
      <object name="Gem"><Lamp power="5"/><Recorder/></object>
    </object>
  </object>
</prefab>
)";

class PrefabLibraryTest : public SceneFileTest {
protected:
    // Runs before each test body, so every test can rely on Prefabs/Stiker; the resource path
    // leaves out "Resources/" and ".xml".
    PrefabLibraryTest() { Put("Resources/Prefabs/Stiker.xml", kSticker); }

    // Writes the text to Scenes/S.xml, expects the load to fail and returns each error as
    // "file:line: reason", in the order reported. It uses EXPECT because the fatal ASSERT macros
    // can't be used in a function that returns a value.
    std::vector<std::string> LoadErrors(const std::string& sceneText) {
        std::vector<SceneFileError> errors;
        EXPECT_FALSE(SceneFileReader::Load(Put("Scenes/S.xml", sceneText), scene, &errors));
        std::vector<std::string> out;
        for (const auto& e : errors) {
            out.push_back(e.ToString());
        }
        return out;
    }
};

TEST_F(PrefabLibraryTest, InstancesTakeOverridesAndKeepTheirOwnReferences) {
    // The first instance overrides root fields, a nested object and its name, and adds a child.
    // The second only sets a reference to a scene object, so it shows the prefab's values
    // untouched by the first.
    const std::string file = Put("Scenes/Hand.xml", R"(<scene>
  <object name="Hand"/>
  <prefab path="Prefabs/Stiker" name="Stiker 1">
    <transform position="0 2 0"/>
    <Lamp label="first"/>
    <override path="Holder/Gem" name="Ruby" active="0">
      <Lamp power="9"/>
    </override>
    <object name="Extra"/>
  </prefab>
  <prefab path="Prefabs/Stiker">
    <Wiring><button ref="/Hand"/></Wiring>
  </prefab>
</scene>
)");
    ASSERT_TRUE(SceneFileReader::Load(file, scene))
        << ::testing::PrintToString(log.Messages(LogType::Error));
    ASSERT_EQ(scene.rootCount(), 3);
    GameObject& first = *scene.GetRootGameObjects()[1];
    GameObject& second = *scene.GetRootGameObjects()[2];

    EXPECT_EQ(first.name, "Stiker 1");
    EXPECT_EQ(first.tag, "Sticker");
    EXPECT_EQ(first.transform().localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(first.GetComponent<Lamp>()->label, "first");
    EXPECT_EQ(first.GetComponent<Lamp>()->power, 1) << "fields not overridden keep the prefab's";
    // The override path uses the prefab's name, Holder/Gem, but the built object answers to its
    // new name, so the lookup is Holder/Ruby.
    Transform* ruby = first.transform().Find("Holder/Ruby");
    ASSERT_NE(ruby, nullptr);
    EXPECT_FALSE(ruby->gameObject().activeSelf());
    EXPECT_EQ(ruby->GetComponent<Lamp>()->power, 9);
    EXPECT_EQ(first.GetComponent<Wiring>()->lamp.get(), ruby->GetComponent<Lamp>())
        << "a reference inside the prefab points into its own instance";
    EXPECT_NE(first.transform().Find("Extra"), nullptr);

    EXPECT_EQ(second.name, "Stiker");
    EXPECT_EQ(second.transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(second.GetComponent<Lamp>()->label, "base");
    Transform* gem = second.transform().Find("Holder/Gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->GetComponent<Lamp>()->power, 5);
    EXPECT_EQ(second.GetComponent<Wiring>()->lamp.get(), gem->GetComponent<Lamp>());
    // Here the path starts at the scene's root, as the override was written in the scene file and
    // not in the prefab.
    EXPECT_EQ(second.GetComponent<Wiring>()->button.get(), scene.GetRootGameObjects()[0]);

    // Only the active instance woke; the template and the inactive override did not.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"Gem.Awake", "Gem.OnEnable"}));
    // The template still has a Gem with power 5, although the first instance renamed its copy to
    // Ruby and set 9: overrides go to the instance only.
    GameObject* prefab = PrefabLibrary::Load("Prefabs/Stiker");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->transform().Find("Holder/Gem")->GetComponent<Lamp>()->power, 5);
}

TEST_F(PrefabLibraryTest, CodeInstantiatesCopiesOfOneSleepingTemplate) {
    GameObject* prefab = PrefabLibrary::Load("Prefabs/Stiker");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(PrefabLibrary::Load("Prefabs/Stiker"), prefab) << "loaded once";
    EXPECT_FALSE(prefab->activeInHierarchy());
    // Searching by name must not turn up the template, or game code could find and change it by
    // mistake.
    EXPECT_EQ(GameObject::Find("Stiker"), nullptr);

    GameObject* copy = PrefabLibrary::Instantiate("Prefabs/Stiker");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Stiker(Clone)");
    // The copy lands in the fixture's scene without being told to, and wakes there at once, as the
    // Recorder log below shows.
    EXPECT_EQ(copy->scene(), &scene);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->transform().position(), Vector3(1, 0, 0));
    EXPECT_EQ(copy->GetComponent<Wiring>()->lamp.get(),
              copy->transform().Find("Holder/Gem")->GetComponent<Lamp>());
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"Gem.Awake", "Gem.OnEnable"}));
}

TEST_F(PrefabLibraryTest, AMissingPrefabIsLoggedForCode) {
    // Code gets a null pointer and a log entry, so callers have to check the result.
    EXPECT_EQ(PrefabLibrary::Instantiate("Prefabs/None"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Error, "prefab 'Prefabs/None' does not exist"));
}

TEST_F(PrefabLibraryTest, ErrorsInsideAPrefabPointAtThePrefabFile) {
    const std::string bad =
        Put("Resources/Prefabs/Bad.xml",
            "<prefab>\n<object name=\"B\">\n<Lamp power=\"x\"/>\n</object>\n</prefab>");
    const std::string file = (assets / "Scenes/S.xml").string();
    // The cause comes first, with the prefab file's path, then the scene line that pulled it in.
    EXPECT_EQ(LoadErrors("<scene>\n<prefab path=\"Prefabs/Bad\"/>\n</scene>"),
              (std::vector<std::string>{bad + ":3: bad integer 'x' for field 'power' of Lamp",
                                        file + ":2: prefab 'Prefabs/Bad' has errors"}));
    EXPECT_EQ(scene.rootCount(), 0);
}

TEST_F(PrefabLibraryTest, APrefabThatContainsItselfIsACycle) {
    const std::string a =
        Put("Resources/Prefabs/A.xml",
            "<prefab><object name=\"A\">\n<prefab path=\"Prefabs/B\"/></object></prefab>");
    const std::string b =
        Put("Resources/Prefabs/B.xml",
            "<prefab><object name=\"B\">\n\n<prefab path=\"Prefabs/A\"/></object></prefab>");
    const std::string file = (assets / "Scenes/S.xml").string();
    EXPECT_EQ(LoadErrors("<scene>\n<prefab path=\"Prefabs/A\"/></scene>"),
              (std::vector<std::string>{b + ":3: prefab cycle: Prefabs/A -> Prefabs/B -> Prefabs/A",
                                        a + ":2: prefab 'Prefabs/B' has errors",
                                        file + ":2: prefab 'Prefabs/A' has errors"}));
}

TEST_F(PrefabLibraryTest, BadOverridesAndPrefabFilesAreErrors) {
    Put("Resources/Prefabs/Two.xml", "<prefab><object name=\"A\"/>\n<object name=\"B\"/></prefab>");
    const std::string two = (assets / "Resources/Prefabs/Two.xml").string();
    const std::string file = (assets / "Scenes/S.xml").string();
    EXPECT_EQ(LoadErrors(R"(<scene>
<prefab path="Prefabs/Stiker">
  <override path="Holder/Pearl"/>
  <override path="Holder/Gem"><Wiring/></override>
  <override path="Holder"><Lamp/></override>
  <Lamp/><Lamp/>
</prefab>
<prefab path="Prefabs/Two"/>
<prefab path="../Secrets"/>
</scene>)"),
              (std::vector<std::string>{
                  file + ":3: override path 'Holder/Pearl' is not in prefab instance 'Stiker'",
                  file + ":4: 'Gem' has no Wiring to override",
                  file + ":5: 'Holder' has no Lamp to override",
                  file + ":6: 'Stiker' has no further Lamp to override",
                  two + ":2: a prefab file holds exactly one <object>",
                  file + ":8: prefab 'Prefabs/Two' has errors",
                  file + ":9: prefab path '../Secrets' is not a resource path"}));
}

} // namespace
