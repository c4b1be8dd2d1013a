/*
 * Checks calls that are stored as data, a target object plus component and method names and at
 * most one argument, and made later through Invoke. One test loads such calls from scene XML into
 * the onFlip list of a Wiring; the other fills a PersistentCallList by hand to see how failures
 * are reported. Both read the outcome from the strings the Lamp noted in its calls and from the
 * fixture's captured log.
 */
#include "platform/scene/PersistentCall.h"

#include "SceneFileTestSupport.h"

#include "platform/scene/SceneFileReader.h"

#include <gtest/gtest.h>

namespace {

using PersistentCallTest = SceneFileTest;

// Sets only the fields the cases vary; the typed argument values keep their defaults. An empty
// argument kind, the default here, stands for a call without an argument.
PersistentCall Call(GameObject* target, std::string component, std::string method,
                    std::string argument = "") {
    PersistentCall call;
    call.target = target;
    call.component = std::move(component);
    call.method = std::move(method);
    call.argument = std::move(argument);
    return call;
}

TEST_F(PersistentCallTest, SceneFileBindingsCallMethodsWithEachKindOfArgument) {
    // The last item names no component, yet its call must still reach SetPower on the Lamp and
    // come out as "SetPower 7", after the six that name one.
    const std::string file = Put("Scenes/Calls.xml", R"(<scene>
  <object name="Button">
    <Wiring>
      <onFlip>
        <item component="Lamp" method="SwitchOn"><target ref="/Lamp"/></item>
        <item component="Lamp" method="SetPower" argument="int" intArgument="3"><target ref="/Lamp"/></item>
        <item component="Lamp" method="Dim" argument="float" floatArgument="0.5"><target ref="/Lamp"/></item>
        <item component="Lamp" method="Label" argument="string" stringArgument="Shop"><target ref="/Lamp"/></item>
        <item component="Lamp" method="Lit" argument="bool" boolArgument="1"><target ref="/Lamp"/></item>
        <item component="Lamp" method="Follow" argument="object"><target ref="/Lamp"/><objectArgument ref="/Button"/></item>
        <item method="SetPower" argument="int" intArgument="7"><target ref="/Lamp"/></item>
      </onFlip>
    </Wiring>
  </object>
  <object name="Lamp"><Lamp/></object>
</scene>
)");
    ASSERT_TRUE(SceneFileReader::Load(file, scene))
        << ::testing::PrintToString(log.Messages(LogType::Error));
    const Wiring& wiring = *GameObject::Find("Button")->GetComponent<Wiring>();

    EXPECT_TRUE(wiring.onFlip.Invoke());

    EXPECT_EQ(GameObject::Find("Lamp")->GetComponent<Lamp>()->calls,
              (std::vector<std::string>{"SwitchOn", "SetPower 3", "Dim 0.500000", "Label Shop",
                                        "Lit 1", "Follow Button", "SetPower 7"}));
    EXPECT_TRUE(log.Messages(LogType::Error).empty());
}

TEST_F(PersistentCallTest, AFailingCallIsLoggedAndTheRestStillRun) {
    GameObject* lampObject = GameObject::Create("Lamp");
    Lamp& lamp = lampObject->AddComponent<Lamp>();
    GameObject* gone = GameObject::Create("Gone");
    // Built while the target still exists and destroyed right after, so Invoke meets a target that
    // was once valid.
    PersistentCall missingTarget = Call(gone, "Lamp", "SwitchOn");
    Object::DestroyImmediate(gone);

    struct Case {
        PersistentCall call;
        std::string error;
    };
    const Case cases[] = {
        {missingTarget, "Persistent call 'SwitchOn': its target object is missing"},
        {Call(lampObject, "Lampa", "SwitchOn"),
         "Persistent call 'SwitchOn': unknown component type 'Lampa'"},
        {Call(lampObject, "Wiring", "SwitchOn"),
         "Persistent call 'SwitchOn': 'Lamp' has no Wiring"},
        {Call(lampObject, "Lamp", "Explode"), "Method 'Explode' not found on Lamp of 'Lamp'"},
        {Call(lampObject, "Lamp", "SetPower", "number"),
         "Persistent call 'SetPower': unknown argument kind 'number'"},
    };
    PersistentCallList list;
    for (const Case& c : cases) {
        list.Add(c.call);
    }
    // The one valid call goes last: it can run only if the five failures before it didn't end the
    // loop. Invoke still returns false.
    list.Add(Call(lampObject, "Lamp", "SwitchOn"));

    EXPECT_FALSE(list.Invoke());

    for (const Case& c : cases) {
        EXPECT_TRUE(log.Contains(LogType::Error, c.error)) << c.error;
    }
    // The exact count rules out extra errors, which the Contains checks alone would let pass.
    EXPECT_EQ(log.Messages(LogType::Error).size(), std::size(cases));
    EXPECT_EQ(lamp.calls, (std::vector<std::string>{"SwitchOn"}));
}

} // namespace
