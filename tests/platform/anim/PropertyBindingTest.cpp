/*
 * Writes and reads single float channels of a game object through PropertyBinding, each addressed
 * by a type name and a property path. The fixture builds one object carrying the components under
 * test, and each test compares what Set reported with what Get returns and with the components'
 * own fields. Table rows run in order against that one object, so earlier writes are still in
 * place for the checks after the loop.
 */
#include "AnimTestSupport.h"

#include "platform/anim/PropertyBinding.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <optional>

namespace {

class PropertyBindingTest : public AnimTest {
protected:
    PropertyBindingTest() {
        go = GameObject::Create("Widget");
        rect = &go->AddComponent<RectTransform>();
        image = &go->AddComponent<Image>();
        group = &go->AddComponent<CanvasGroup>();
        log = &go->AddComponent<EventLog>();
    }

    GameObject* go = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
    EventLog* log = nullptr;
};

TEST_F(PropertyBindingTest, SetsEachKindOfPropertyAndReadsItBack) {
    struct Case {
        const char* type;
        const char* property;
        float value;
        float readBack; // what Get gives afterwards
    };
    // Rows with an empty type reach the object itself, its transform or its rect. The m_IsActive
    // row comes last because it leaves the object inactive.
    const Case cases[] = {
        {"", "localPosition.x", 3.0f, 3.0f},
        {"Transform", "localPosition.z", -2.0f, -2.0f},
        {"", "localEulerAngles.z", 90.0f, 90.0f},
        {"", "localScale", 2.0f, 2.0f},
        {"RectTransform", "anchoredPosition.y", 40.0f, 40.0f},
        {"", "sizeDelta.x", 120.0f, 120.0f},
        {"Image", "color.a", 0.25f, 0.25f},
        {"Graphic", "color.g", 0.5f, 0.5f}, // a registered base type finds the Image
        {"CanvasGroup", "alpha", 0.75f, 0.75f},
        {"EventLog", "level", 2.6f, 3.0f}, // ints round to nearest
        {"EventLog", "flag", 0.7f, 1.0f},  // flags are set from 0.5 up
        {"", "m_IsActive", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.property);
        EXPECT_TRUE(PropertyBinding::Set(*go, c.type, c.property, c.value));
        const std::optional<float> back = PropertyBinding::Get(*go, c.type, c.property);
        // An assert rather than an expect, since the next line dereferences the optional.
        ASSERT_TRUE(back.has_value());
        EXPECT_NEAR(*back, c.readBack, 1e-4f);
    }
    // A path without a channel writes all three axes, so 2 becomes (2, 2, 2). For the colour only
    // g and a were written, which leaves r and b at 1.
    EXPECT_EQ(go->transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0.0f, 40.0f));
    EXPECT_EQ(image->color, Color(1.0f, 0.5f, 1.0f, 0.25f));
    EXPECT_EQ(group->alpha, 0.75f);
    EXPECT_EQ(log->level, 3);
    EXPECT_TRUE(log->flag);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(PropertyBindingTest, UnknownPropertiesAreRefusedAndChangeNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "position.x"},           // not a local property
        {"", "localPosition.w"},      // no fourth channel
        {"", "localPosition.q"},      // no such channel
        {"Image", "colour.a"},        // no such field
        {"Image", "raycastTarget.x"}, // a flag has no channels
        {"Camera", "fieldOfView"},    // the object has no such component
        {"Nonsense", "alpha"},        // not a registered type
    };
    for (const auto& [type, property] : cases) {
        SCOPED_TRACE(std::string(type) + " " + property);
        // 5 differs from both the default position (0) and the white colour (1), so a stray write
        // would show in the checks after the loop.
        EXPECT_FALSE(PropertyBinding::Set(*go, type, property, 5.0f));
        EXPECT_FALSE(PropertyBinding::Get(*go, type, property).has_value());
    }
    EXPECT_EQ(go->transform().localPosition(), Vector3());
    EXPECT_EQ(image->color, Color::white());
}

// With only a plain transform, the empty type name still reaches localPosition, but
// anchoredPosition is refused.
TEST_F(PropertyBindingTest, RectPropertiesNeedARect) {
    GameObject* plain = GameObject::Create("Plain");
    EXPECT_FALSE(PropertyBinding::Set(*plain, "", "anchoredPosition.x", 1.0f));
    EXPECT_TRUE(PropertyBinding::Set(*plain, "", "localPosition.y", 1.0f));
}

} // namespace
