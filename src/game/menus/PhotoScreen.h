#pragma once

#include "platform/math/Color.h"
#include "platform/math/Color32.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The photo screen's tables: the part of the frame a photo keeps, what each pose and
// background button applies, and the player's message for each host call's outcome.
namespace PhotoScreen {

// The photo's source in screen pixels (origin bottom-left): a square of side size at (x, y).
struct Square {
    int x = 0;
    int y = 0;
    int size = 0;
    bool operator==(const Square&) const = default;
};

// The centred square of side min(width, height) of a width x height frame, so a tall screen
// keeps its middle too.
Square PhotoSquare(int width, int height);

// A pose button: the hand's animator trigger and the foot's camera target.
struct Pose {
    std::string handTrigger;
    std::int32_t footTarget = 0;
};
// "Pose_1" ... "Pose_4"; none for any other name.
std::optional<Pose> PoseFor(std::string_view buttonName);

// The light a background puts on the model, colours as a scene authors them (sRGB): the key
// light's colour and intensity, the sky and ground ambient, and the tint of the rim from behind.
struct Light {
    Color key;
    float keyIntensity = 1.0f;
    Color ambientSky;
    Color ambientGround;
    Color rimTint = Color::white();
    bool operator==(const Light&) const = default;
};

// A background button: the "WorldSphere" texture (empty: keep the current one), its colour and
// the light it puts on the model.
struct Background {
    std::string texture;
    Color32 colour;
    Light light;
};
// "Background_1" ... "Background_4"; any other name keeps the texture and resets the grey and the
// studio's neutral light.
Background BackgroundFor(std::string_view buttonName);

// The host calls a photo makes.
enum class HostCall { SaveToGallery, Share };
// What the alert banner says about a call's outcome. The one place a result becomes words, so
// a reason the host gives later joins here.
std::string ResultMessage(HostCall call, bool succeeded);
// Said instead of calling the host when this screen has no photo of its own yet.
inline constexpr std::string_view kNoPhotoYet = "Take a photo first.";
inline constexpr std::string_view kPhotoNotWritten = "The photo could not be written.";

} // namespace PhotoScreen
