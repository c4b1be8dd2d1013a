/*
 * Tests the placement tables: which scene object, camera position, roll, field of view, skin tint
 * or interface position belongs to an index. Many lookups depend on GlobalVariables::isModelNail,
 * which picks the hand or the foot, and some on the screen's height divided by its width. The
 * fixture builds small hand and foot hierarchies by name, and the tests then run tables of cases
 * against the static lookup methods. Tables are filled on first use and kept, so a test that
 * changes the screen or the scene must clear them to see the effect.
 */
#include "game/core/ParserPlacement.h"

#include "game/core/GameState.h"
#include "game/core/GlobalVariables.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Reaches the protected tables so each test starts from nothing built.
struct PlacementTables : ParserPlacement {
    using ParserPlacement::ClearSceneObjectLists;
    using ParserPlacement::listFootObject;
    using ParserPlacement::listSakaObject;
};

// Counts log lines that equal the text exactly, so a longer message that merely contains it does
// not count.
size_t Count(const LogCapture& cap, const std::string& line) {
    size_t n = 0;
    for (const std::string& m : cap.Messages(LogType::Log)) {
        n += m == line ? 1 : 0;
    }
    return n;
}

class ParserPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lists built by an earlier test would still refer to that test's scene, so the statics
        // are cleared before the new scene is made.
        GameState::Reset();
        GlobalVariables::isModelNail = true;
        runtime_.CreateScene("FARBANJE scena", 1);
    }
    void TearDown() override {
        GameState::Reset();
        // Several tests resize the screen, and the proportion decides which values the tables get
        // when they are next built.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    // The hand: each nail under its finger node, the fingers under the hand.
    void BuildHand(const std::string& skipNail = "") {
        // Slot 0 is the hand and slots 1 to 5 are the nails from thumb to pinky, so a slot number
        // equals the target index the lookup takes.
        hand_[0] = GameObject::Create("femaleHand");
        const std::array<const char*, 5> fingers = {"Thumb", "Index", "Middle", "Ring", "Pinky"};
        const std::array<const char*, 5> nails = {"1ThumbEdgeNAIL_OBJ", "2IndexEdgeNAIL_OBJ",
                                                  "3MiddleEdgeNAIL_OBJ", "4RingEdgeNAIL_OBJ",
                                                  "5PinkyEdgeNAIL_OBJ"};
        for (size_t i = 0; i < 5; ++i) {
            GameObject* finger = GameObject::Create(fingers[i], &hand_[0]->transform());
            // A skipped nail leaves its slot null while its finger node is still created, which
            // gives a scene that lacks just that one object.
            if (nails[i] != skipNail) {
                hand_[i + 1] = GameObject::Create(nails[i], &finger->transform());
            }
        }
    }

    // The foot: the views and the mesh under "Foot02", each toe's nail "Mesh" under its bone.
    void BuildFoot() {
        GameObject* foot = GameObject::Create("Foot02");
        lookAt_ = GameObject::Create("LookAt", &foot->transform());
        lookAtSide_ = GameObject::Create("LookAtSide", &foot->transform());
        // Shares the name "Mesh" with the five toe nails, so these objects can be told apart by
        // their parent but not by name.
        footMesh_ = GameObject::Create("Mesh", &foot->transform());
        const std::array<const char*, 5> toes = {"Leg_Toe_Thumb02_R", "Leg_Toe_Index02_R",
                                                 "Leg_Toe_Middle02_R", "Leg_Toe_Ring02_R",
                                                 "Leg_Toe_Pinky02_R"};
        for (size_t i = 0; i < 5; ++i) {
            GameObject* toe = GameObject::Create(toes[i], &foot->transform());
            toeNails_[i] = GameObject::Create("Mesh", &toe->transform());
        }
    }

    Runtime runtime_;
    std::array<GameObject*, 6> hand_{};
    GameObject* lookAt_ = nullptr;
    GameObject* lookAtSide_ = nullptr;
    GameObject* footMesh_ = nullptr;
    // Shifted by one against the target index: toeNails_[0] is foot target 1 and toeNails_[4] is
    // foot target 5.
    std::array<GameObject*, 5> toeNails_{};
};

TEST_F(ParserPlacementTest, TargetIndexNamesTheObjectOfEachModel) {
    BuildHand();
    BuildFoot();
    struct Case {
        bool hand;
        int index;
        GameObject* expected;
    };
    // The hand has targets 0 to 5 and the foot 0 to 10. On the foot, 0 and 7 to 9 share the LookAt
    // object, 6 is the side view and 10 is the foot's own mesh. The rows at -1 and just past the
    // end check both limits.
    const Case cases[] = {
        {true, 0, hand_[0]},      {true, 1, hand_[1]},      {true, 3, hand_[3]},
        {true, 5, hand_[5]},      {true, 6, nullptr},       {true, -1, nullptr},
        {false, 0, lookAt_},      {false, 1, toeNails_[0]}, {false, 2, toeNails_[1]},
        {false, 5, toeNails_[4]}, {false, 6, lookAtSide_},  {false, 7, lookAt_},
        {false, 8, lookAt_},      {false, 9, lookAt_},      {false, 10, footMesh_},
        {false, 11, nullptr},     {false, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.hand ? "hand " : "foot ") + std::to_string(c.index));
        // Set before the lookup because it decides which list is built and read; the same index 1
        // means a thumb nail or a toe nail.
        GlobalVariables::isModelNail = c.hand;
        LogCapture cap;
        EXPECT_EQ(ParserPlacement::getSakaObject(c.index), c.expected);
        // Only an index outside the list is logged; found objects are not.
        EXPECT_EQ(Count(cap, "return ZERO"), c.expected == nullptr ? 1u : 0u);
    }
}

TEST_F(ParserPlacementTest, MissingObjectStaysNullWhileTheOthersAreFound) {
    BuildHand("3MiddleEdgeNAIL_OBJ");
    LogCapture cap;
    EXPECT_EQ(ParserPlacement::getSakaObject(3), nullptr);
    EXPECT_EQ(ParserPlacement::getSakaObject(4), hand_[4]);
    // A slot that is in range but empty returns null silently, unlike an index outside the list,
    // which logs. Callers therefore have to handle null even when nothing was logged.
    EXPECT_TRUE(cap.Entries().empty());
}

TEST_F(ParserPlacementTest, ListsAreBuiltOnceAndRebuiltAfterClearing) {
    BuildHand("2IndexEdgeNAIL_OBJ");
    EXPECT_EQ(ParserPlacement::getSakaObject(2), nullptr);
    ASSERT_TRUE(PlacementTables::listSakaObject.has_value());
    // The missing nail keeps its slot as null, so the list still has 6 entries and the later
    // indexes do not shift.
    EXPECT_EQ(PlacementTables::listSakaObject->size(), 6u);
    EXPECT_FALSE(PlacementTables::listFootObject.has_value()); // only the current model's list

    // The list is kept: an object that appears later is not seen ...
    GameObject* late = GameObject::Create("2IndexEdgeNAIL_OBJ", &hand_[0]->transform());
    EXPECT_EQ(ParserPlacement::getSakaObject(2), nullptr);
    // ... and an object destroyed since reads as null instead of dangling.
    Object::DestroyImmediate(hand_[5]);
    EXPECT_EQ(ParserPlacement::getSakaObject(5), nullptr);

    BuildFoot();
    // Switching the model makes the next lookup build the foot's list on its own; the hand's list
    // stays as it was until both are cleared.
    GlobalVariables::isModelNail = false;
    EXPECT_EQ(ParserPlacement::getSakaObject(10), footMesh_);

    PlacementTables::ClearSceneObjectLists();
    EXPECT_FALSE(PlacementTables::listSakaObject.has_value());
    EXPECT_FALSE(PlacementTables::listFootObject.has_value());
    GlobalVariables::isModelNail = true;
    // The same index that read as null before now finds the object, because clearing forces a new
    // search of the scene.
    EXPECT_EQ(ParserPlacement::getSakaObject(2), late);
}

TEST_F(ParserPlacementTest, CameraVectorByViewAndItsEffectOnTheZoomState) {
    BuildHand();
    BuildFoot();
    struct Case {
        bool hand;
        int index;
        Vector3 expected;
        bool zoomOutBefore;
        // Each case starts from 4 and no row uses index 4, so a 4 here means the lookup left the
        // last finger alone.
        int lastPrstAfter;
        // Index 0 sets the zoom-out state. A finger or toe view clears it and records its index.
        // The rows for 6 and 7 and the refused indexes expect both values as they were.
        bool zoomOutAfter;
        bool logged;
    };
    const Vector3 zero = Vector3::zero();
    const Case cases[] = {
        {true, 0, {-4.798257f, 0, -17.00039f}, false, 4, true, false},
        {true, 1, {-2.613155f, -1.362409f, -7.556581f}, true, 1, false, false},
        {true, 3, {-0.568215f, 1.287473f, -10.95169f}, true, 3, false, false},
        {true, 5, {2.203501f, 0.2333763f, -10.2975f}, true, 5, false, false},
        {true, 6, {-3.743857f, 2.5488129f, -14.65161f}, true, 4, true, false},
        {true, 7, {-3.98f, 0.77f, -15.81f}, false, 4, false, false},
        {true, 20, zero, true, 4, true, true},
        {true, -1, zero, false, 4, false, true},
        {false, 0, {0.5f, 3.76f, -7.586f}, false, 4, true, false},
        {false, 3, {-0.0197f, 2.0835f, -6.4967f}, true, 3, false, false},
        {false, 6, {-2.78f, 3.25f, -7.15f}, true, 4, true, false},
        {false, 7, {-1.255f, 3.596f, -5.844f}, false, 4, false, false},
        {false, 9, {0.567f, 3.268f, -7.187f}, true, 9, false, false},
        // The foot's last destination has no object of its own: the lookup logs, the view
        // still counts as a finger.
        {false, 11, {-3.98f, 0.77f, -15.81f}, true, 11, false, true},
        // Past the foot's destinations once offset: refused, nothing changes.
        {false, 12, zero, true, 4, true, true},
        {false, 19, zero, false, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.hand ? "hand " : "foot ") + std::to_string(c.index));
        GlobalVariables::isModelNail = c.hand;
        // Both statics are written again for each row because the lookup changes them, and a
        // leftover would otherwise decide the next result.
        ParserPlacement::lastPrstPresed = 4;
        ParserPlacement::isZoomOut = c.zoomOutBefore;
        LogCapture cap;
        EXPECT_EQ(ParserPlacement::getCameraVector(c.index), c.expected);
        EXPECT_EQ(ParserPlacement::lastPrstPresed, c.lastPrstAfter);
        EXPECT_EQ(ParserPlacement::isZoomOut, c.zoomOutAfter);
        EXPECT_EQ(Count(cap, "return ZERO"), c.logged ? 1u : 0u);
    }
}

TEST_F(ParserPlacementTest, CameraRollByTargetIndex) {
    // Targets 1, 2, 4 and 5 have a roll of their own. Target 3 stays level, and so do the whole
    // view at 0 and indexes outside the fingers, including -1.
    const std::pair<int, float> cases[] = {{-1, 0.0f},  {0, 0.0f}, {1, 2.0f},
                                           {2, 9.96f},  {3, 0.0f}, {4, -12.0f},
                                           {5, -27.0f}, {6, 0.0f}, {10, 0.0f}};
    for (const auto& [index, roll] : cases) {
        EXPECT_FLOAT_EQ(ParserPlacement::GetCameraRotation(index), roll) << index;
    }
}

TEST_F(ParserPlacementTest, FieldOfViewByShapeAndScreenProportion) {
    struct Case {
        int width;
        int height;
        const char* shape;
        float degrees;
    };
    // The proportion is height divided by width, and above 0.7 a known shape gets 4 extra degrees.
    // For "New4" at 1080x1920 it is about 1.78, so 41 becomes 45; at 1920x1080 it is about 0.56
    // and 41 stays. For "New2", 700 / 1000 gives 30 and 701 / 1000 gives 34.
    const Case cases[] = {
        {1080, 1920, "New4", 45.0f},
        {1920, 1080, "New4", 41.0f},
        {1080, 1920, "saka", 31.0f},
        {1920, 1080, "saka", 27.0f},
        {1080, 1920, "New8", 22.0f},
        {1920, 1080, "New10", 24.0f},
        {1080, 1920, "New11", 37.0f},
        {1920, 1080, "New7", 26.0f},
        // A proportion of exactly 0.7 is not tall.
        {1000, 700, "New2", 30.0f},
        {1000, 701, "New2", 34.0f},
        // Unknown keys (names match exactly) give 27 without the extra.
        {1080, 1920, "New12", 27.0f},
        {1080, 1920, "new4", 27.0f},
        {1080, 1920, "", 27.0f},
        {1920, 1080, "Square", 27.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.shape);
        // Needed for each row: the extra degrees are worked into the table when it is built, so a
        // kept table would answer for the previous screen size.
        ParserPlacement::ResetTables();
        Screen::SetSize(c.width, c.height);
        EXPECT_FLOAT_EQ(ParserPlacement::getFieldOfView(c.shape), c.degrees);
    }
}

TEST_F(ParserPlacementTest, ScreenProportionIsFixedAtFirstUse) {
    LogCapture quiet;
    Screen::SetSize(1080, 1920);
    EXPECT_FLOAT_EQ(ParserPlacement::getFieldOfView("New4"), 45.0f);
    // Builds the interface table while the screen is tall. It is a separate table from the field
    // of view, so both must be read once before the size changes.
    const Vector3 tallFirst = ParserPlacement::getInterfaceChangePlaceVector(0);
    Screen::SetSize(1920, 1080); // the device rotates
    // 1920x1080 alone would give 41, so 45 shows that the value from the first use is kept.
    EXPECT_FLOAT_EQ(ParserPlacement::getFieldOfView("New4"), 45.0f);
    EXPECT_EQ(ParserPlacement::getInterfaceChangePlaceVector(0), tallFirst);
}

TEST_F(ParserPlacementTest, SkinTintsAndWhiteOutsideTheTable) {
    struct Case {
        int index;
        int r, g, b; // 8-bit values the float components equal
    };
    // The last two rows lie outside the four tints and expect plain white, which leaves a
    // texture's colour unchanged when multiplied in.
    const Case cases[] = {{0, 191, 191, 191}, {1, 167, 164, 161}, {2, 178, 172, 145},
                          {3, 86, 84, 82},    {4, 255, 255, 255}, {-1, 255, 255, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const Color tint = ParserPlacement::getSakaColor(c.index);
        // The table's components correspond to 8-bit steps, for example 191 / 255, which is about
        // 0.749.
        EXPECT_FLOAT_EQ(tint.r, c.r / 255.0f);
        EXPECT_FLOAT_EQ(tint.g, c.g / 255.0f);
        EXPECT_FLOAT_EQ(tint.b, c.b / 255.0f);
        EXPECT_EQ(tint.a, 1.0f);
    }
}

TEST_F(ParserPlacementTest, InterfacePositionsByScreenProportion) {
    struct Case {
        int width;
        int height;
        int index;
        Vector3 expected;
        int lastCirkonAfter;
    };
    // The limit here is 0.66 and not the 0.7 used for the field of view: 661 / 1000 takes the tall
    // set and 660 / 1000 the other. A 1000x680 screen would thus be tall for the interface but not
    // for the field of view. Both sets have indexes 0 to 4.
    const Case cases[] = {
        {1080, 1920, 0, {-161.6667f, 6.279693f, 23.3724f}, 0},
        {1080, 1920, 2, {-160.6998f, 3.689374f, 23.3724f}, 2},
        {1080, 1920, 4, {-162.09f, 4.67305f, 23.3724f}, 4},
        {1000, 661, 1, {-161.2549f, 4.941108f, 23.3724f}, 1},
        // A proportion of exactly 0.66 takes the other set.
        {1000, 660, 1, {-160.22f, 5.385882f, 23.37244f}, 1},
        {1920, 1080, 3, {-160.7f, 6.13f, 23.37244f}, 3},
        {1920, 1080, 4, {-160.7f, 5.084932f, 23.37244f}, 4},
        {1920, 1080, 5, Vector3::zero(), -1},
        {1080, 1920, -1, Vector3::zero(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " +
                     std::to_string(c.index));
        ParserPlacement::ResetTables();
        // No valid index is negative, so a -1 after the call means that the lookup refused the
        // index and stored nothing.
        ParserPlacement::lastCirkonPresed = -1;
        Screen::SetSize(c.width, c.height);
        LogCapture cap;
        EXPECT_EQ(ParserPlacement::getInterfaceChangePlaceVector(c.index), c.expected);
        EXPECT_EQ(ParserPlacement::lastCirkonPresed, c.lastCirkonAfter);
        // The request is logged before the index is checked, so it appears for refused indexes
        // too, followed by the second line.
        std::vector<std::string> expectedLog = {"getInterfaceChangePlaceVector:" +
                                                std::to_string(c.index)};
        if (c.lastCirkonAfter < 0) {
            expectedLog.push_back("return ZERO");
        }
        EXPECT_EQ(cap.Messages(LogType::Log), expectedLog);
    }
}

TEST_F(ParserPlacementTest, SelectedFingerIsTheParentOfTheTargetObject) {
    BuildHand("4RingEdgeNAIL_OBJ");
    LogCapture quiet;
    struct Case {
        const char* prst;
        int index;
        bool selected;
    };
    // The lookup takes the target object for the index and compares its parent's name with the
    // given one. "Index" with 2 matches because that nail hangs under the Index node; with 3 the
    // parent is Middle. A missing target, or one without a parent, has to give false instead of
    // failing.
    const Case cases[] = {
        {"Thumb", 1, true},  {"Index", 2, true},
        {"Index", 3, false}, {"2IndexEdgeNAIL_OBJ", 2, false}, // the nail itself is not its finger
        {"Ring", 4, false},                                    // the scene lacks that nail
        {"", 0, false},                                        // the hand is a root: no finger node
        {"Pinky", 6, false},                                   // outside the hand's list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prst) + " " + std::to_string(c.index));
        EXPECT_EQ(ParserPlacement::IsSelectedPrst(c.prst, c.index), c.selected);
    }
}

TEST_F(ParserPlacementTest, ChangePlaceNumberComesFromTheButtonName) {
    struct Case {
        const char* name;
        int expected; // the value before is 7
        bool logged;
    };
    // The number is the part after the first underscore, up to the next one if there is one:
    // "Btn_0_extra" gives 0. That part must be a whole number, so "Btn_2x" is refused instead of
    // being read as 2, while a minus sign is accepted.
    const Case cases[] = {
        {"ChangePlace_3", 3, false}, {"Btn_0_extra", 0, false}, {"Btn_-1", -1, false},
        {"ChangePlace", 7, true},    {"Btn_", 7, true},         {"Btn_x2", 7, true},
        {"Btn_2x", 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        ParserPlacement::lastCirkonPresed = 7;
        ParserPlacement::SetLastCirkonPresed(c.name);
        // A name that cannot be read keeps the earlier 7 and logs an error, so the previous choice
        // stays in force.
        EXPECT_EQ(ParserPlacement::lastCirkonPresed, c.expected);
        EXPECT_EQ(!log.Messages(LogType::Error).empty(), c.logged);
    }
}

TEST_F(ParserPlacementTest, Angle360IsSignedByTheNormalAndNeverZero) {
    struct Case {
        Vector3 v1;
        Vector3 v2;
        Vector3 n;
        float degrees;
    };
    // The plain angle is kept when the cross product of v1 and v2 points along n, and is taken
    // from 360 when it points against it. For (1,0,0) and (0,1,0) the cross product is (0,0,1);
    // with n = (0,0,-1) the dot product is -1, so 90 becomes 360 - 90 = 270. Equal directions give
    // 360 and not 0, so callers should not test for 0.
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, {0, 0, 1}, 360.0f},
        {{0, 2, 5}, {0, 2, 5}, {1, 0, 0}, 360.0f},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 90.0f},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 270.0f},
        {{1, 0, 0}, {1, 1, 0}, {0, 0, -1}, 315.0f},
        // Opposite vectors: the cross product is zero, which counts as positive.
        {{1, 0, 0}, {-3, 0, 0}, {0, 0, -1}, 180.0f},
        // A normal in the vectors' plane: the sign of exactly 0 is +1.
        {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // Compared with a small tolerance because the angle comes out of float arithmetic, and the
        // expected degrees are exact.
        EXPECT_NEAR(ParserPlacement::Angle360(c.v1, c.v2, c.n), c.degrees, 1e-4f);
    }
}

} // namespace
