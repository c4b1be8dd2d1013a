#include "game/menus/PhotoScreen.h"

#include <algorithm>
#include <array>

namespace PhotoScreen {

namespace {

struct PoseRow {
    std::string_view button;
    std::string_view trigger;
    std::int32_t target;
};

// The foot's poses are the camera views 6 ... 9 of its placement table.
constexpr std::array<PoseRow, 4> kPoses{{{"Pose_1", "Poza1", 6},
                                         {"Pose_2", "Poza2", 7},
                                         {"Pose_3", "Poza3", 8},
                                         {"Pose_4", "Poza4", 9}}};

struct BackgroundRow {
    std::string_view button;
    std::string_view texture;
    Color32 colour;
    Light light;
};

constexpr Color32 kGrey{98, 98, 98, 255};
// The studio: the salon's own neutral key light and ambient.
constexpr Light kStudio{{1.0f, 0.96f, 0.92f}, 1.15f, {0.66f, 0.66f, 0.70f}, {0.40f, 0.36f, 0.36f}};
// The lights: a warm, lower key from the bokeh behind, a rosy room and an amber rim.
constexpr Light kBokeh{
    {1.0f, 0.80f, 0.58f}, 1.1f, {0.60f, 0.48f, 0.46f}, {0.34f, 0.20f, 0.22f}, {1.0f, 0.78f, 0.45f}};
// The towel: soft daylight, a weaker slightly cool key and a brighter sky, so shadows stay open.
constexpr Light kDaylight{
    {0.95f, 0.97f, 1.0f}, 0.9f, {0.74f, 0.76f, 0.82f}, {0.46f, 0.42f, 0.42f}, {0.92f, 0.96f, 1.0f}};
// The satin: the studio key with a rose room and a pink rim that the sheen behind throws back.
constexpr Light kSatin{{1.0f, 0.95f, 0.94f},
                       1.05f,
                       {0.68f, 0.62f, 0.66f},
                       {0.44f, 0.34f, 0.37f},
                       {1.0f, 0.55f, 0.75f}};
constexpr std::array<BackgroundRow, 4> kBackgrounds{
    {{"Background_1", "Texture/back_Default", kGrey, kStudio},
     {"Background_2", "Texture/back_Svetalca", {38, 4, 19, 255}, kBokeh},
     {"Background_3", "Texture/back_Towel", {73, 24, 35, 255}, kDaylight},
     {"Background_4", "Texture/back_WhiteSatin", {111, 85, 91, 255}, kSatin}}};

} // namespace

Square PhotoSquare(int width, int height) {
    const int side = std::max(0, std::min(width, height));
    return {(width - side) / 2, (height - side) / 2, side};
}

std::optional<Pose> PoseFor(std::string_view buttonName) {
    for (const PoseRow& row : kPoses) {
        if (row.button == buttonName) {
            return Pose{std::string(row.trigger), row.target};
        }
    }
    return std::nullopt;
}

Background BackgroundFor(std::string_view buttonName) {
    for (const BackgroundRow& row : kBackgrounds) {
        if (row.button == buttonName) {
            return {std::string(row.texture), row.colour, row.light};
        }
    }
    return {"", kGrey, kStudio};
}

std::string ResultMessage(HostCall call, bool succeeded) {
    if (call == HostCall::SaveToGallery) {
        return succeeded ? "Image saved" : "The photo could not be saved.";
    }
    return succeeded ? "Photo shared." : "The photo could not be shared.";
}

} // namespace PhotoScreen
