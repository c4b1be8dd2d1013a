/*
 * Checks calling component methods by name with one loosely typed argument, and adding components
 * by type name. A class lists its own methods in RegisterMethods, and registering it with a base
 * lets the lookup go on in the base's table. The panel methods append a line to calls, which shows
 * the overload or override that ran and the value it received. A call that finds no fitting method
 * logs an error and returns false.
 */
#include "platform/scene/MethodTable.h"

#include "SceneTestSupport.h"

#include "platform/log/Debug.h"
#include "platform/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Calls = std::vector<std::string>;

class Panel : public Behaviour {
public:
    Calls calls;

    void Open() { calls.push_back("Open"); }
    // The recorded text differs for each overload, so a test can tell which Close was chosen.
    void Close() { calls.push_back("Close()"); }
    void Close(bool immediately) { calls.push_back(immediately ? "Close(true)" : "Close(false)"); }
    virtual void Show(const std::string& what) { calls.push_back("Panel.Show " + what); }

    static void RegisterMethods(MethodRegistry<Panel>& r) {
        // Close is overloaded, so &Panel::Close alone would be ambiguous; each cast selects one
        // signature. Both are stored under the same name, and the argument given at the call
        // decides between them.
        r.Method("Open", &Panel::Open)
            .Method("Close", static_cast<void (Panel::*)()>(&Panel::Close))
            .Method("Close", static_cast<void (Panel::*)(bool)>(&Panel::Close))
            .Method("Show", &Panel::Show);
    }
};

class ShopPanel : public Panel {
public:
    void Show(const std::string& what) override { calls.push_back("ShopPanel.Show " + what); }
    void Buy(int id) { calls.push_back("Buy " + std::to_string(id)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Pick(GameObject* go) { calls.push_back("Pick " + (go != nullptr ? go->name : "null")); }
    void Hold(Transform* t) { calls.push_back("Hold " + t->gameObject().name); }
    void Explode() { throw std::runtime_error("explosion"); }

    static void RegisterMethods(MethodRegistry<ShopPanel>& r) {
        // Only the methods new in ShopPanel are listed. Show needs no second entry: Panel's entry
        // is a pointer to a virtual member, so calling it on a ShopPanel runs the override.
        r.Method("Buy", &ShopPanel::Buy)
            .Method("Scale", &ShopPanel::Scale)
            .Method("Pick", &ShopPanel::Pick)
            .Method("Hold", &ShopPanel::Hold)
            .Method("Explode", &ShopPanel::Explode);
    }
};

// Not registered: found through its registered base.
class SpecialShopPanel : public ShopPanel {};

class MethodTableTest : public SceneTest {
protected:
    MethodTableTest() {
        ComponentRegistry::Register<Panel>("Panel");
        // The second type names the base, which links the two tables. Through that link "Open" is
        // found on a ShopPanel.
        ComponentRegistry::Register<ShopPanel, Panel>("ShopPanel");
    }
};

TEST_F(MethodTableTest, CallsByNameWithEachKindOfArgument) {
    GameObject* go = GameObject::Create("Shop");
    ShopPanel& shop = go->AddComponent<ShopPanel>();
    struct Case {
        const char* method;
        // Built implicitly from the int, float, bool, string, object or null in the table below; a
        // default Argument means that none was given.
        Argument argument;
        const char* call;
    };
    const Case cases[] = {
        {"Buy", 7, "Buy 7"},
        {"Scale", 0.5f, "Scale 0.500000"},
        {"Scale", 2, "Scale 2.000000"}, // an int serves a float parameter
        {"Show", "gems", "ShopPanel.Show gems"},
        {"Close", true, "Close(true)"},
        {"Close", Argument(), "Close()"},
        {"Open", 3, "Open"}, // a method without parameters ignores the argument
        {"Pick", go, "Pick Shop"},
        {"Pick", nullptr, "Pick null"},
        {"Hold", go, "Hold Shop"}, // a GameObject argument serves a component parameter
    };
    for (const Case& c : cases) {
        // All cases share one component, so the list is emptied to leave exactly the one expected
        // line.
        shop.calls.clear();
        EXPECT_TRUE(CallMethod(shop, c.method, c.argument)) << c.method;
        EXPECT_EQ(shop.calls, (Calls{c.call})) << c.method;
    }
}

TEST_F(MethodTableTest, UnknownMethodsAndUnfitArgumentsAreLoggedErrors) {
    LogCapture capture;
    GameObject* go = GameObject::Create("Shop");
    ShopPanel& shop = go->AddComponent<ShopPanel>();
    EXPECT_FALSE(CallMethod(shop, "Sell", 1));
    // The name is found here, but text is not converted to an int. Leaving the argument out for
    // Buy is refused in the same way, not filled in with 0.
    EXPECT_FALSE(CallMethod(shop, "Buy", "seven"));
    EXPECT_FALSE(CallMethod(shop, "Buy"));
    // Comparing the whole list also shows that each failed call logs exactly one error, in call
    // order.
    EXPECT_EQ(capture.Messages(LogType::Error),
              (std::vector<std::string>{
                  "Method 'Sell' not found on ShopPanel of 'Shop'",
                  "Method 'Buy' of ShopPanel of 'Shop' does not take string \"seven\"",
                  "Method 'Buy' of ShopPanel of 'Shop' does not take no argument"}));
    EXPECT_TRUE(shop.calls.empty());
}

TEST_F(MethodTableTest, AWrongObjectArgumentIsRefused) {
    LogCapture capture;
    GameObject* go = GameObject::Create("Shop");
    ShopPanel& shop = go->AddComponent<ShopPanel>();
    GameObject* plain = GameObject::Create("Plain");
    Recorder& recorder = plain->AddComponent<Recorder>();
    // A GameObject argument would be turned into its Transform, as the "Hold" case above shows. A
    // component argument is not exchanged for another component of its object, so this call is
    // refused although Plain has a Transform.
    EXPECT_FALSE(CallMethod(shop, "Hold", &recorder)) << "a Recorder is no Transform";
    EXPECT_TRUE(capture.Contains(LogType::Error, "Method 'Hold' of ShopPanel of 'Shop' does not "
                                                 "take object 'Plain'"));
    EXPECT_TRUE(shop.calls.empty());
}

TEST_F(MethodTableTest, BaseMethodsAndUnregisteredSubclasses) {
    GameObject* go = GameObject::Create("Shop");
    SpecialShopPanel& special = go->AddComponent<SpecialShopPanel>();
    EXPECT_TRUE(CallMethod(special, "Open"));      // from Panel's table
    EXPECT_TRUE(CallMethod(special, "Buy", 1));    // from ShopPanel's table
    EXPECT_TRUE(CallMethod(special, "Show", "x")); // virtual: the override runs
    EXPECT_EQ(special.calls, (Calls{"Open", "Buy 1", "ShopPanel.Show x"}));
}

TEST_F(MethodTableTest, ExceptionsFromAMethodAreContained) {
    LogCapture capture;
    ShopPanel& shop = GameObject::Create("Shop")->AddComponent<ShopPanel>();
    // The result is true because the method was found and called. The exception it throws goes to
    // the log and does not reach the caller.
    EXPECT_TRUE(CallMethod(shop, "Explode"));
    EXPECT_TRUE(capture.Contains(LogType::Exception, "explosion"));
}

TEST_F(MethodTableTest, ComponentsByTypeName) {
    LogCapture capture;
    GameObject* go = GameObject::Create("Holder");
    Component* added = go->AddComponent("ShopPanel");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(go->GetComponent<ShopPanel>(), added);
    EXPECT_TRUE(static_cast<ShopPanel*>(added)->isActiveAndEnabled()) << "awake like any other";
    // Each type has one entry, and base points to the entry of Panel itself, not to a copy of it.
    EXPECT_EQ(ComponentRegistry::Find("ShopPanel")->base, ComponentRegistry::Find("Panel"));
    // An unknown type name adds nothing and returns null.
    EXPECT_EQ(go->AddComponent("Nothing"), nullptr);
    EXPECT_TRUE(capture.Contains(LogType::Error, "Unknown component type 'Nothing' for 'Holder'"));
}

TEST_F(MethodTableTest, SendMessageReachesEveryComponentWithTheMethod) {
    LogCapture capture;
    GameObject* go = GameObject::Create("Both");
    Panel& panel = go->AddComponent<Panel>();
    ShopPanel& shop = go->AddComponent<ShopPanel>();
    // The message does not stop at the first receiver: panel has Open in its own table, and shop
    // reaches it through its base.
    EXPECT_TRUE(SendMessage(*go, "Open"));
    EXPECT_EQ(panel.calls, (Calls{"Open"}));
    EXPECT_EQ(shop.calls, (Calls{"Open"}));
    EXPECT_FALSE(SendMessage(*go, "Nobody"));
    EXPECT_TRUE(capture.Contains(LogType::Error, "Message 'Nobody' has no receiver on 'Both'"));
}

} // namespace
