/*
 * Checks how AnimationFiles turns clip and controller XML into objects, and what it reports when
 * it can't. Two tests load packaged files and look at the parsed fields; the others feed it faulty
 * text or bad paths and expect a null result, in most cases with an exact message. Loaded clips
 * are shared through a cache, so several checks compare pointers instead of contents.
 */
#include "AnimTestSupport.h"

#include "platform/log/Debug.h"

#include <string>

namespace {

class AnimationFilesTest : public AnimTest {};

TEST_F(AnimationFilesTest, LoadsAClipWithCurvesAndEventsOnce) {
    // Starts without cached clips, so the first load has to read the file and the pointer
    // comparison below tests the cache filled by it.
    AnimationFiles::ClearCache();
    auto clip = AnimationFiles::LoadClip("Animations/Test/FadeIn");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "FadeIn");
    EXPECT_EQ(clip->length, 1.0f);
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 2u);
    EXPECT_EQ(clip->curves[0].path, "Panel");
    EXPECT_EQ(clip->curves[0].type, "CanvasGroup");
    EXPECT_EQ(clip->curves[0].property, "alpha");
    // Keys without tangents make straight segments.
    EXPECT_FLOAT_EQ(clip->curves[1].curve.Evaluate(0.25f), -75.0f);
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_EQ(clip->events[0].functionName, "OnFadeDone");
    // Loading the same path again must return the very same object, not an equal copy.
    EXPECT_EQ(AnimationFiles::LoadClip("Animations/Test/FadeIn"), clip);

    auto blink = AnimationFiles::LoadClip("Animations/Test/Blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->length, 1.0f) << "length defaults to the last key";
    // The arguments are compared through their descriptions, with an integer 7 as the expected
    // value.
    EXPECT_EQ(blink->events[0].argument.Describe(), Argument(7).Describe());
}

TEST_F(AnimationFilesTest, LoadsAControllerWithItsClips) {
    auto door = AnimationFiles::LoadController("Animations/Test/Door");
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->layers.size(), 2u);
    const AnimatorLayer& base = door->layers[0];
    ASSERT_EQ(base.states.size(), 2u);
    // The controller gets its clips from the same cache, so a direct load gives the identical
    // pointer.
    EXPECT_EQ(base.states[0].clip, AnimationFiles::LoadClip("Animations/Test/Hold0"));
    ASSERT_EQ(base.states[0].transitions.size(), 1u);
    const AnimatorTransition& open = base.states[0].transitions[0];
    // Destinations are indices into the layer's states, so 1 is the second state and 0, used by
    // the any-state transition below, the first.
    EXPECT_EQ(open.destination, 1);
    EXPECT_TRUE(open.hasExitTime);
    EXPECT_EQ(open.exitTime, 1.0f);
    ASSERT_EQ(base.anyStateTransitions.size(), 1u);
    EXPECT_EQ(base.anyStateTransitions[0].destination, 0);
    EXPECT_EQ(door->layers[1].defaultWeight, 0.0f);
}

TEST_F(AnimationFilesTest, EveryFaultIsReportedWithItsLineAndLoadsNothing) {
    struct Case {
        bool controller;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {false, "<clip>\n<curve property=\"x\">\n<key time=\"0\"", "c.anim.xml:3: malformed XML: "},
        {false, "<animation/>", "c.anim.xml:1: the root element must be <clip>"},
        {false, "<clip>\n<curve/>\n</clip>", "c.anim.xml:2: <curve> needs property"},
        {false, "<clip>\n<curve property=\"a\"><key time=\"x\" value=\"1\"/></curve></clip>",
         "c.anim.xml:2: time 'x' is not a number"},
        {false,
         "<clip>\n<curve property=\"a\">\n<key time=\"1\" value=\"1\"/>\n"
         "<key time=\"0.5\" value=\"1\"/></curve></clip>",
         "c.anim.xml:4: key times must increase"},
        {false, "<clip loop=\"yes\"/>", "c.anim.xml:1: loop 'yes' is not a flag (1 or 0)"},
        {false, "<clip>\n\n<sound/></clip>", "c.anim.xml:3: unknown element <sound>"},
        {false, "<clip>\n<event time=\"1\" function=\"F\" argument=\"object\"/></clip>",
         "c.anim.xml:2: argument 'object' is not an argument kind (int, float, string, bool)"},
        {true,
         "<controller>\n<parameters><parameter name=\"P\" type=\"colour\"/></parameters>"
         "<layer name=\"L\"><state name=\"S\"/></layer></controller>",
         "c.controller.xml:2: parameter type 'colour' is not float, int, bool or trigger"},
        {true,
         "<controller><layer name=\"L\">\n<state name=\"S\">\n<transition to=\"T\"/>"
         "</state></layer></controller>",
         "c.controller.xml:3: no state 'T' in layer 'L'"},
        {true,
         "<controller><layer name=\"L\"><state name=\"S\">\n<transition to=\"S\">"
         "<condition parameter=\"Q\" mode=\"If\"/></transition></state></layer></controller>",
         "c.controller.xml:2: unknown parameter 'Q'"},
        {true,
         "<controller><layer name=\"L\">\n<state name=\"S\" clip=\"Animations/Nope\"/>"
         "</layer></controller>",
         "c.controller.xml:2: clip 'Animations/Nope' can't be loaded"},
        {true, "<controller>\n</controller>", "c.controller.xml:1: the controller has no layers"},
        {true,
         "<controller><layer name=\"L\" colour=\"1\">\n<state name=\"S\"/></layer></controller>",
         "c.controller.xml:1: unknown attribute 'colour' on <layer>"},
    };
    for (const Case& c : cases) {
        // Adds the faulty text to any failure inside the loop, since the cases share the same
        // assertions.
        SCOPED_TRACE(c.text);
        // Created anew for each case, so an error logged by an earlier one can't satisfy the check
        // at the end.
        LogCapture cap;
        std::string error;
        bool loaded =
            c.controller
                ? AnimationFiles::ParseController(c.text, "c.controller.xml", &error) != nullptr
                : AnimationFiles::ParseClip(c.text, "c.anim.xml", &error) != nullptr;
        EXPECT_FALSE(loaded);
        // Only the start has to match: the malformed XML case ends with the parser's own wording,
        // which the test leaves open.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        // The fault must reach the log as an error as well as the caller's string.
        EXPECT_FALSE(cap.Messages(LogType::Error).empty());
    }
}

TEST_F(AnimationFilesTest, AMissingFileIsAnErrorAndAnInvalidPathIsRefused) {
    LogCapture cap;
    std::string error;
    EXPECT_EQ(AnimationFiles::LoadClip("Animations/Missing", &error), nullptr);
    EXPECT_EQ(error, "animation clip 'Animations/Missing' can't be read: not found");
    // The caller and the log get the same text, so the returned message is used as the search
    // string.
    EXPECT_TRUE(cap.Contains(LogType::Error, error));
    // The rest of this path names a controller that loads in the test above; the leading ".."
    // alone makes it refused.
    EXPECT_EQ(AnimationFiles::LoadController("../Animations/Test/Door"), nullptr);
}

} // namespace
