/*
 * Compares the complete text dump of a small object tree with an expected string. Bottle names its
 * fields to a visitor, and the dump prints them in that order below the object's header and
 * Transform. Child objects come after the components of their parent, indented one level deeper.
 */
#include "platform/scene/FieldDump.h"

#include "SceneTestSupport.h"

#include "platform/scene/FieldVisitor.h"

#include <gtest/gtest.h>

namespace {

class Bottle : public Behaviour {
public:
    float fill = 0.25f;
    std::string label = "Red";
    std::vector<int> sizes{1, 2};
    ObjectRef<Transform> cap;
    // A key holds time, value, in tangent and out tangent, so {1.5f, 1, -2, 0} is printed as "time
    // 1.5, value 1, in -2, out 0".
    AnimationCurve pour{{0, 0.25f, 0, 1}, {1.5f, 1, -2, 0}};

    void Fields(FieldVisitor& v) override {
        v.Field("fill", fill);
        v.Field("label", label);
        v.Field("sizes", sizes);
        v.Field("cap", cap);
        v.Field("pour", pour);
    }
};

using FieldDumpTest = SceneTest;

TEST_F(FieldDumpTest, DumpsObjectsComponentsAndFields) {
    GameObject* shelf = GameObject::Create("Shelf");
    GameObject* cap = GameObject::Create("Cap", &shelf->transform());
    cap->SetActive(false);
    cap->transform().SetLocalPosition({0, 1.5f, 0});
    Bottle& bottle = shelf->AddComponent<Bottle>();
    // A reference is printed as the target's path from the root with its type, not as the target's
    // own fields.
    bottle.cap = &cap->transform();
    bottle.SetEnabled(false);

    EXPECT_EQ(FieldDump::Dump(*shelf),
              "Shelf (active, layer 0, tag Untagged)\n"
              "  Transform position (0, 0, 0) rotation (0, 0, 0) scale (1, 1, 1)\n"
              "  (anonymous namespace)::Bottle (disabled)\n"
              "    fill: 0.25\n"
              "    label: \"Red\"\n"
              "    sizes: [2]\n"
              "      [0]: 1\n"
              "      [1]: 2\n"
              "    cap: Shelf/Cap (Transform)\n"
              "    pour: [2]\n"
              "      [0]: time 0, value 0.25, in 0, out 1\n"
              "      [1]: time 1.5, value 1, in -2, out 0\n"
              "  Cap (inactive, layer 0, tag Untagged)\n"
              "    Transform position (0, 1.5, 0) rotation (0, 0, 0) scale (1, 1, 1)\n");
}

} // namespace
