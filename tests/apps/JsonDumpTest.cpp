/*
 * Checks the JSON text that JsonDump builds from live game objects, for a single object and for a
 * whole tree. Sample's Fields hands its members to a visitor and Stop's nested Fields does the
 * same, so one dump covers the component, its list and the struct inside. The tests compare exact
 * text, spaces included, so member order and number format are part of what they hold fixed.
 */
#include "JsonDump.h"

#include "platform/math/Mathf.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Stop {
    float at = 0.0f;
    Color32 colour;
    void Fields(FieldVisitor& v) {
        v.Field("at", at);
        v.Field("colour", colour);
    }
};

class Sample : public Behaviour {
public:
    // Holds a quote, a backslash and a newline, the characters that JSON strings must escape.
    std::string text = "a \"quoted\"\\ line\n";
    // JSON has no infinity, so the dump is expected to write null here and for the curve's second
    // key.
    float infinite = std::numeric_limits<float>::infinity();
    std::vector<int> counts{1, 2};
    std::vector<Stop> stops{{0.5f, {1, 2, 3, 4}}};
    ObjectRef<GameObject> target;
    // Stays unset and is written as null, while target is written as the path of its object,
    // "Parent".
    ObjectRef<GameObject> missing;
    AnimationCurve ease{{0, 0, 0, 1}, {0.5f, 1, std::numeric_limits<float>::infinity(), 0}};
    // The order of these calls is the order of the keys in the expected text.
    void Fields(FieldVisitor& v) override {
        v.Field("text", text);
        v.Field("infinite", infinite);
        v.Field("counts", counts);
        v.Field("stops", stops);
        v.Field("target", target);
        v.Field("missing", missing);
        v.Field("ease", ease);
    }
};

TEST(JsonDumpTest, WritesStateTransformAndFields) {
    Runtime runtime;
    runtime.CreateScene("Test", 0);
    GameObject* parent = GameObject::Create("Parent");
    // With the parent at x 10 and the child at local x 1, the world position is 11, so swapped
    // local and world values would show.
    parent->transform().SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->transform().SetLocalPosition({1, 2, 3});
    child->SetLayer(8);
    Sample& sample = child->AddComponent<Sample>();
    sample.target = parent;
    sample.SetEnabled(false);

    const std::string json = JsonDump::Dump(*child);
    const char* expected =
        "{\"path\": \"Parent/Child\", \"name\": \"Child\", \"activeSelf\": true, "
        "\"activeInHierarchy\": true, \"layer\": 8, \"tag\": \"Untagged\", \"transform\": "
        "{\"localPosition\": [1, 2, 3], \"localEulerAngles\": [0, 0, 0], \"localScale\": "
        "[1, 1, 1], \"position\": [11, 2, 3], \"eulerAngles\": [0, 0, 0], \"lossyScale\": "
        "[1, 1, 1]}, \"components\": [{\"type\": \"Transform\", \"enabled\": true, \"fields\": "
        "{}}, {\"type\": \"";
    // The prefix ends inside the second component's type, so the spelling of Sample's type name is
    // left open; the search below resumes at its enabled flag.
    ASSERT_EQ(json.substr(0, std::string(expected).size()), expected);
    EXPECT_NE(
        json.find("\"enabled\": false, \"fields\": {\"text\": \"a \\\"quoted\\\"\\\\ "
                  "line\\n\", \"infinite\": null, \"counts\": [1, 2], \"stops\": "
                  "[{\"at\": 0.5, \"colour\": [1, 2, 3, 4]}], \"target\": \"Parent\", "
                  "\"missing\": null, \"ease\": [{\"time\": 0, \"value\": 0, \"in\": 0, "
                  "\"out\": 1}, {\"time\": 0.5, \"value\": 1, \"in\": null, \"out\": 0}]}}]}"),
        std::string::npos)
        << json;
}

TEST(JsonDumpTest, InactiveParentShowsInHierarchyState) {
    Runtime runtime;
    runtime.CreateScene("Test", 0);
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    parent->SetActive(false);
    const std::string json = JsonDump::Dump(*child);
    EXPECT_NE(json.find("\"activeSelf\": true, \"activeInHierarchy\": false"), std::string::npos)
        << json;
}

TEST(JsonDumpTest, TreeListsTheObjectThenItsDescendantsDepthFirst) {
    Runtime runtime;
    runtime.CreateScene("Test", 0);
    GameObject* root = GameObject::Create("R");
    GameObject* a = GameObject::Create("A", &root->transform());
    GameObject::Create("A1", &a->transform());
    GameObject::Create("B", &root->transform());
    const std::string json = JsonDump::DumpTree(*root);
    ASSERT_EQ(json.front(), '[');
    std::vector<std::size_t> at;
    // The closing quote in each pattern keeps "R" from matching "R/A".
    for (const char* path :
         {"\"path\": \"R\"", "\"path\": \"R/A\"", "\"path\": \"R/A/A1\"", "\"path\": \"R/B\""}) {
        at.push_back(json.find(path));
        // Must come before the order check: npos is the largest size, so a missing last path would
        // still look sorted.
        ASSERT_NE(at.back(), std::string::npos) << path << " in " << json;
    }
    // Breadth-first output would put R/B before R/A/A1 and fail here.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << json;
    EXPECT_NE(json.find("]}\n]"), std::string::npos) << json; // one array, closed once
}

} // namespace
