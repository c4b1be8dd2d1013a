/*
 * Checks that GameState::Reset puts the game's static members back to their process-start values,
 * and that no such member is forgotten. One table pairs a static's name with a way to change it
 * and a way to tell whether it holds its starting value. The first test changes the whole table,
 * calls Reset once and asks the entries again. The second scans the game's headers for static
 * inline members and looks them up in the table by name. A new static therefore needs both a reset
 * and a table entry, spelled exactly as the scan spells it.
 */
#include "game/core/GameState.h"

#include "game/core/GlobalVariables.h"
#include "game/core/Input.h"
#include "game/core/ParserPlacement.h"
#include "game/core/SC.h"
#include "game/decorations/JoyStick.h"
#include "game/decorations/StickerScaleRotate.h"
#include "game/decorations/StikerManager.h"
#include "game/decorations/Stikerovanje.h"
#include "game/hand/SakaBase.h"
#include "game/menus/ModeManager.h"
#include "game/menus/PrivacyPolicyLoader.h"
#include "game/menus/SoundManager.h"
#include "game/painting/Farbanje.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/TessaroCMS.h"
#include "game/storage/DoOnMainThread.h"
#include "game/storage/MyPlayer.h"
#include "game/storage/Parser.h"
#include "game/story/ActorControl.h"
#include "game/text/LanguageManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Reaches the placement tables that only the parser sees.
struct Tables : ParserPlacement {
    using ParserPlacement::dicFieldOfView;
    using ParserPlacement::listCameraMove;
    using ParserPlacement::listFootObject;
    using ParserPlacement::listInterfaceChangePlace;
    using ParserPlacement::listSakaColor;
    using ParserPlacement::listSakaObject;
};

// One static of the game: how to give it another value, and whether it holds its starting one.
struct Static {
    // Must read "Class::member" as the header declares it, because the coverage test compares this
    // text with the scan. That is why members reached through Tables are still entered under
    // ParserPlacement.
    std::string name;
    // The live object is there for entries that hold scene references; Value, Listeners and the
    // hand-written entries ignore it.
    std::function<void(Object& live)> dirty;
    // Has to turn false after dirty, otherwise the reset test fails for that entry before Reset is
    // even tried.
    std::function<bool()> atStart;
};

// Suits a static that can be copied and compared with ==. T is deduced from both the field and the
// new value, so the two types must agree exactly: a float needs 45.0f, and a std::string needs an
// explicit std::string. A braced list takes no part in the deduction, which is why the language
// lists can be given as plain braces.
template <class T>
Static Value(std::string name, T& field, T other) {
    // The field is captured by reference but start is a copy taken now, so this call has to run
    // before anything changes the static. The value in other must differ from that copy.
    return {std::move(name), [&field, other](Object&) { field = other; },
            [&field, start = field] { return field == start; }};
}

// Points the reference at a live object; its class need not exist yet, the test only compares.
// A class-wide callback list: starts empty.
template <class... A>
Static Listeners(std::string name, UiEvent<A...>& list) {
    // Judged by the number of listeners, so no starting value is stored. The added callback does
    // nothing and accepts whatever arguments the event declares.
    return {std::move(name), [&list](Object&) { list.AddListener([](A...) {}); },
            [&list] { return list.listenerCount() == 0; }};
}

// The starting value is taken to be null and is not read from the field. A reference that began as
// anything else would need its own entry.
template <class T>
Static Ref(std::string name, ObjectRef<T>& field) {
    // The assignment goes through ObjectRefBase because the live object is a plain GameObject and
    // not a T. Until Reset clears it, the field must not be used as its declared type.
    return {
        std::move(name),
        [&field](Object& live) { static_cast<ObjectRefBase&>(field) = ObjectRef<Object>(&live); },
        [&field] { return field.object() == nullptr; }};
}

using Maybe = std::optional<std::string>;
// Built with std::in_place it holds an empty container, which is not equal to an optional holding
// nothing. That is enough to tell "built but empty" from "not built yet", so these entries need no
// sample contents.
template <class T>
using Some = std::optional<T>;

// Every static with the value it had when the process started: this table is built during
// static initialisation, after the members defined in the headers above (they come first in
// this file), and before any test runs.
const std::vector<Static> kStatics = {
    Value("GlobalVariables::isInEditMode", GlobalVariables::isInEditMode, true),
    Value("GlobalVariables::stickerScaleMode", GlobalVariables::stickerScaleMode, true),
    Value("GlobalVariables::stickerRotateMode", GlobalVariables::stickerRotateMode, true),
    Value("GlobalVariables::sceneToLoad", GlobalVariables::sceneToLoad, 1),
    Value("GlobalVariables::clickedOnGUI", GlobalVariables::clickedOnGUI, true),
    Value("GlobalVariables::lockMenu", GlobalVariables::lockMenu, true),
    Value("GlobalVariables::rateUrlANDROID", GlobalVariables::rateUrlANDROID,
          std::string("https://example.org/other")),
    Value("GlobalVariables::dontLoaFbNative", GlobalVariables::dontLoaFbNative, true),
    Value("GlobalVariables::isModelNail", GlobalVariables::isModelNail, true),
    Value("GlobalVariables::nailMode", GlobalVariables::nailMode, GlobalEnum::NailMode::Brush),
    Value("GlobalVariables::designChanged", GlobalVariables::designChanged, true),

    Ref("SC::menuManager", SC::menuManager),
    Ref("SC::popUpManager", SC::popUpManager),
    Ref("SC::modeManager", SC::modeManager),
    Ref("SC::farbanjeManager", SC::farbanjeManager),
    Ref("SC::stikerManager", SC::stikerManager),
    Ref("SC::farbanje", SC::farbanje),
    Ref("SC::jewelovanje", SC::jewelovanje),
    Ref("SC::stikerovanje", SC::stikerovanje),
    Ref("SC::scrollManger", SC::scrollManger),
    Ref("SC::applicationManager", SC::applicationManager),
    Ref("SC::patternStencilCreator", SC::patternStencilCreator),
    Ref("SC::tattooCreator", SC::tattooCreator),
    Ref("SC::stickerScaleRotate", SC::stickerScaleRotate),

    Value("Parser::dicCategoryShop", Parser::dicCategoryShop,
          Some<std::map<std::string, ShopCategory>>(std::in_place)),
    Value("Parser::listMeshPoklopci", Parser::listMeshPoklopci,
          Some<std::vector<std::shared_ptr<Mesh>>>(std::in_place)),
    Value("Parser::dicMeshStaklo", Parser::dicMeshStaklo,
          Some<std::map<std::string, std::shared_ptr<Mesh>>>(std::in_place)),
    Value("Parser::dicMeshLak", Parser::dicMeshLak,
          Some<std::map<std::string, std::shared_ptr<Mesh>>>(std::in_place)),
    Value("Parser::listSaveItem", Parser::listSaveItem,
          Some<std::vector<std::shared_ptr<SaveItem>>>(std::in_place)),
    Value("Parser::saveIndex", Parser::saveIndex, 7),
    Value("Parser::saveItemPressed", Parser::saveItemPressed, std::make_shared<SaveItem>()),

    Value("ParserPlacement::lastPrstPresed", ParserPlacement::lastPrstPresed, 3),
    Value("ParserPlacement::isZoomOut", ParserPlacement::isZoomOut, false),
    Value("ParserPlacement::lastCirkonPresed", ParserPlacement::lastCirkonPresed, 4),
    Value("ParserPlacement::listSakaObject", Tables::listSakaObject,
          Some<std::vector<ObjectRef<GameObject>>>(std::in_place)),
    Value("ParserPlacement::listFootObject", Tables::listFootObject,
          Some<std::vector<ObjectRef<GameObject>>>(std::in_place)),
    Value("ParserPlacement::listCameraMove", Tables::listCameraMove,
          Some<std::vector<Vector3>>(std::in_place)),
    Value("ParserPlacement::dicFieldOfView", Tables::dicFieldOfView,
          Some<std::map<std::string, float, std::less<>>>(std::in_place)),
    Value("ParserPlacement::listSakaColor", Tables::listSakaColor,
          Some<std::vector<Color>>(std::in_place)),
    Value("ParserPlacement::listInterfaceChangePlace", Tables::listInterfaceChangePlace,
          Some<std::vector<Vector3>>(std::in_place)),

    Value("MyPlayer::isFirstStart", MyPlayer::isFirstStart, 1),
    Value("MyPlayer::myMoney", MyPlayer::myMoney, 55),
    Value("MyPlayer::myUser", MyPlayer::myUser, Maybe("someone")),
    Value("MyPlayer::myDataUpdateParseList", MyPlayer::myDataUpdateParseList, Maybe("a#b")),
    Value("MyPlayer::myDataUpdateAt", MyPlayer::myDataUpdateAt, Maybe("2026")),

    Ref("Input::last", Input::last),
    Value("Input::overRideNeeded", Input::overRideNeeded, true),

    Value("Farbanje::scaleTexPatterrn", Farbanje::scaleTexPatterrn, 4),
    Value("Farbanje::rotateTexX", Farbanje::rotateTexX, -1),
    Value("Farbanje::rotateTexY", Farbanje::rotateTexY, -1),

    Ref("StikerManager::currentNail", StikerManager::currentNail),
    Value("Stikerovanje::isInStikerovanjeMode", Stikerovanje::isInStikerovanjeMode, true),
    Value("Stikerovanje::lastRotationPosZ", Stikerovanje::lastRotationPosZ, 45.0f),
    Listeners("JoyStick::onJoystickDrag", JoyStick::onJoystickDrag),
    Listeners("JoyStick::onJoystickStartDrag", JoyStick::onJoystickStartDrag),
    Listeners("JoyStick::onJoystickEndDrag", JoyStick::onJoystickEndDrag),
    Listeners("StickerScaleRotate::onSliderScaleChange", StickerScaleRotate::onSliderScaleChange),
    Listeners("StickerScaleRotate::onSliderRotateChange", StickerScaleRotate::onSliderRotateChange),

    Ref("SoundManager::instance", SoundManager::instance),
    Ref("LanguageManager::instance", LanguageManager::instance),
    {"LanguageManager::textForTranslation",
     [](Object&) { LanguageManager::textForTranslation.emplace_back(); },
     [] { return LanguageManager::textForTranslation.empty(); }},
    Value("LanguageManager::startFonts", LanguageManager::startFonts, {std::string("Serif")}),
    Value("LanguageManager::startTexts", LanguageManager::startTexts, {std::string("Hi")}),
    Value("LanguageManager::stringsForTranslation", LanguageManager::stringsForTranslation,
          {{"_Hand", "Main"}}),
    Value("LanguageManager::messages", LanguageManager::messages, {std::string("Bonjour")}),
    Value("LanguageManager::notificationText", LanguageManager::notificationText,
          std::string("Nouveau")),
    Value("LanguageManager::koreanFont", LanguageManager::koreanFont, Maybe("Korean")),
    Value("LanguageManager::japaneseFont", LanguageManager::japaneseFont, Maybe("Japanese")),
    Value("LanguageManager::callBackFont", LanguageManager::callBackFont, Maybe("Wide")),
    Ref("PrivacyPolicyLoader::instance", PrivacyPolicyLoader::instance),
    Ref("AnalyticsManager::instance", AnalyticsManager::instance),
    Ref("TessaroCMS::instance", TessaroCMS::instance),
    Value("TessaroCMS::cmsReady", TessaroCMS::cmsReady, true),
    Value("TessaroCMS::bannerReady", TessaroCMS::bannerReady, true),
    Ref("ActorControl::tempTestActor", ActorControl::tempTestActor),
    Value("ModeManager::mode", ModeManager::mode, std::string("STICKERS")),
    Value("ModeManager::listCurrentModeItems", ModeManager::listCurrentModeItems,
          Some<ShopCategory>(std::in_place)),

    // A new, empty design.
    {"SakaBase::sakaItem",
     [](Object&) {
         // A fresh object is installed first, so the edits below do not touch the design that was
         // current before.
         SakaBase::sakaItem = std::make_shared<SakaItem>();
         SakaBase::sakaItem->noktiShape = "Oval";
         SakaBase::sakaItem->bojaKozeIndex = 2;
     },
     [] {
         // Compares contents, since == on shared_ptr compares addresses and a newly made empty
         // design lives at a different one. With the values set above, the non-empty noktiShape
         // already makes this false. The null test comes first because the later ones dereference
         // the pointer.
         const SakaItem* now = SakaBase::sakaItem.get();
         return now != nullptr && now->noktiShape.empty() && now->bojaKozeIndex == 0 &&
                now->listNokti.empty() && now->tattooItem != nullptr;
     }},
    {"DoOnMainThread::ExecuteOnMainThread",
     [](Object&) { DoOnMainThread::ExecuteOnMainThread.push([] {}); },
     [] { return DoOnMainThread::ExecuteOnMainThread.empty(); }},
};

// The whole table is changed before the single Reset, so a static that Reset skips still holds its
// changed value in the second loop and is reported by name.
TEST(GameStateTest, ResetPutsEveryStaticBackToItsStartingValue) {
    Runtime runtime;
    runtime.CreateScene("State");
    // Has to outlive the first loop and the Reset call, as the Ref entries point at it in between.
    GameObject* live = GameObject::Create("Live");
    for (const Static& s : kStatics) {
        s.dirty(*live);
        // Catches an entry whose new value equals the starting one; it would pass the second loop
        // even if Reset ignored the static. EXPECT is used so that one bad entry does not hide the
        // others.
        EXPECT_FALSE(s.atStart()) << s.name << " did not change, so the test proves nothing";
    }

    GameState::Reset();
    for (const Static& s : kStatics) {
        EXPECT_TRUE(s.atStart()) << s.name;
    }
}

// The game keeps its process-wide state in "static inline" members. Each one found in the game's
// headers must be in the table above, so that a new one cannot be left out of the reset.
std::set<std::string> StaticsDeclaredInTheGame() {
    // The headers are read from the source tree while the test runs, found relative to the asset
    // directory that the build passes in. The sources must therefore be present on the machine
    // that runs the test.
    const auto root = std::filesystem::path(NA_ASSET_DIR).parent_path() / "src" / "game";
    // Anchored to the first column, so an indented nested type does not replace the current owner.
    // Members of such a nested type are listed under the outer class.
    const std::regex classLine(R"(^(?:class|struct) (\w+))");
    // The declaration up to its initialiser or its end; a function's would end in ")".
    const std::regex member(R"(^\s+static inline ([^=;{]*[\w>])\s+(\w+)\s*[={;])");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".h") {
            continue;
        }
        std::ifstream in(entry.path());
        std::string line;
        // Starts empty for each header, so a class name is not carried over from the previous
        // file.
        std::string owner;
        std::smatch m;
        while (std::getline(in, line)) {
            // A class line is tested first and only changes the owner; the members on the lines
            // that follow are credited to it until the next class line.
            if (std::regex_search(line, m, classLine)) {
                owner = m[1];
            } else if (std::regex_search(line, m, member)) {
                // Yields names such as "GlobalVariables::isModelNail". The set drops repeats and
                // makes failures come out in sorted order.
                names.insert(owner + "::" + m[2].str());
            }
        }
    }
    return names;
}

// The check runs one way, from the headers to the table. An entry whose name matches no
// declaration is not reported here.
TEST(GameStateTest, EveryStaticOfTheGameIsCovered) {
    const std::set<std::string> declared = StaticsDeclaredInTheGame();
    // A wrong directory or a pattern that stopped matching would leave the set empty, and the loop
    // below would then pass without checking anything. One name known to be declared guards
    // against that.
    ASSERT_TRUE(declared.contains("GlobalVariables::isModelNail")) << "the scan found nothing";
    for (const std::string& name : declared) {
        // An exact text comparison, so a static that was renamed in its header but not in the
        // table's string shows up here as uncovered.
        const bool covered = std::any_of(kStatics.begin(), kStatics.end(),
                                         [&](const Static& s) { return s.name == name; });
        EXPECT_TRUE(covered) << name << " is not reset (add it to GameState::Reset and here)";
    }
}

} // namespace
