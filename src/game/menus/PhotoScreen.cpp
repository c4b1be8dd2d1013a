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
};

constexpr Color32 kGrey{98, 98, 98, 255};
constexpr std::array<BackgroundRow, 4> kBackgrounds{
    {{"Background_1", "Texture/back_Default", kGrey},
     {"Background_2", "Texture/back_Svetalca", {38, 4, 19, 255}},
     {"Background_3", "Texture/back_Towel", {73, 24, 35, 255}},
     {"Background_4", "Texture/back_WhiteSatin", {111, 85, 91, 255}}}};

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
            return {std::string(row.texture), row.colour};
        }
    }
    return {"", kGrey};
}

std::string ResultMessage(HostCall call, bool succeeded) {
    if (call == HostCall::SaveToGallery) {
        return succeeded ? "Image saved" : "The photo could not be saved.";
    }
    return succeeded ? "Photo shared." : "The photo could not be shared.";
}

} // namespace PhotoScreen
