#pragma once

#include "game/core/GlobalEnum.h"
#include "platform/render/Sprite.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class AnimationSaka;
class Texture2D;

// Process-wide flags and lookups. Initialised before first use and kept for the whole run, so
// they survive scene changes.
class GlobalVariables {
public:
    GlobalVariables() = delete;

    // Placeholder store page; the build or the host sets the real one.
    static constexpr std::string_view kDefaultRateUrl = "https://example.com/store/nail-atelier";

    // While the colouring panel is open; sticker manipulation ignores touches then.
    static inline bool isInEditMode = false;
    // While the scale or rotate sticker button is held.
    static inline bool stickerScaleMode = false;
    static inline bool stickerRotateMode = false;
    // 0 main menu, 1 design scene, -1 none; loaded when the menu transition ends.
    static inline std::int32_t sceneToLoad = -1;
    // While a press or drag that began on a marked UI element lasts; scene touch handlers
    // ignore touches then.
    static inline bool clickedOnGUI = false;
    // Raised and lowered by the menu transition animations.
    static inline bool lockMenu = false;
    // Codes that have a language file, in menu order ("ar" is listed twice).
    static const std::array<std::string, 20> allLanguages;
    // Opened by the rate button and sent as the text of a share; assign to configure.
    static inline std::string rateUrlANDROID{kDefaultRateUrl};
    // Set once the advertising bridge object exists, so it is created once per run.
    static inline bool dontLoaFbNative = false;
    // true hand, false foot.
    static inline bool isModelNail = false;
    static inline GlobalEnum::NailMode nailMode = GlobalEnum::NailMode::SkinColor;
    // The design being edited has changes that no save holds yet: raised by strokes and
    // decorations, lowered when a save has written its last file and when a design scene opens.
    static inline bool designChanged = false;

    // Sets nailMode by name; an unknown name gives the out-of-range mode 9.
    static void SetNailMode(std::string_view s);

    // The hand camera: on "Main Camera" for the hand, "HolderCamera/SceneCamera" for the foot;
    // null when the scene lacks it.
    static AnimationSaka* GetAnimationSaka();

    // The texture at resource path "Texture/" + texName, or null.
    static std::shared_ptr<Texture2D> GetResourceTexture(const std::string& texName);
    // The unpainted skin of the current model, onto which tattoos are blended.
    static std::shared_ptr<Texture2D> GetTextureSkin();
    // The first sprite called name among all sprites stored under pathTexture; none (logged)
    // when there is no such sprite or name is "null".
    static std::optional<Sprite> GetSpriteByNameFromResources(const std::string& name,
                                                              const std::string& pathTexture);
};
