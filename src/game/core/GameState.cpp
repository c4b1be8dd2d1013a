/*
 * Returns the game's static state to its starting values for a new session. Reset calls one helper
 * per area, and each helper assigns the static members of its classes directly or calls their own
 * clearing function. Because the members outlive scenes, a new static member has to be added to
 * the matching helper, or its value leaks into the next session.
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

#include <memory>

namespace {

void ResetGlobalVariables() {
    GlobalVariables::isInEditMode = false;
    GlobalVariables::stickerScaleMode = false;
    GlobalVariables::stickerRotateMode = false;
    GlobalVariables::sceneToLoad = -1;
    GlobalVariables::clickedOnGUI = false;
    GlobalVariables::lockMenu = false;
    // Taken from the shared constant, so a changed address is undone without repeating the text
    // here.
    GlobalVariables::rateUrlANDROID = GlobalVariables::kDefaultRateUrl;
    GlobalVariables::dontLoaFbNative = false;
    GlobalVariables::isModelNail = false;
    GlobalVariables::nailMode = GlobalEnum::NailMode::SkinColor;
    GlobalVariables::designChanged = false;
}

void ResetParser() {
    Parser::ClearAll(); // the scene caches and the camera state
    // ClearAll also serves the return to the main menu, which keeps the catalogue and the
    // saved-designs index, so a full reset drops these separately.
    Parser::dicCategoryShop.reset();
    Parser::listSaveItem.reset();
    Parser::saveIndex = 2;
    Parser::saveItemPressed.reset();
}

void ResetMyPlayer() {
    MyPlayer::isFirstStart = 0;
    MyPlayer::myMoney = 0;
    MyPlayer::myUser.reset();
    MyPlayer::myDataUpdateParseList.reset();
    MyPlayer::myDataUpdateAt.reset();
}

void ResetInputGate() {
    // A remembered dispatcher from the old session must not decide who gets input in the new one.
    Input::last = nullptr;
    Input::overRideNeeded = false;
}

void ResetEditing() {
    // A fresh empty design rather than null, since code reads through this pointer without
    // creating the object first.
    SakaBase::sakaItem = std::make_shared<SakaItem>();
    Farbanje::scaleTexPatterrn = 1;
    Farbanje::rotateTexX = 1;
    Farbanje::rotateTexY = 1;
    // Replacing the queue discards waiting actions without running them, so none acts on the
    // session that follows.
    DoOnMainThread::ExecuteOnMainThread = {};
}

void ResetMenus() {
    SoundManager::instance = nullptr;
    LanguageManager::instance = nullptr;
    LanguageManager::textForTranslation.clear();
    LanguageManager::startFonts.clear();
    LanguageManager::startTexts.clear();
    LanguageManager::stringsForTranslation.clear();
    LanguageManager::messages.clear();
    LanguageManager::notificationText = std::string(LanguageManager::kDefaultNotification);
    LanguageManager::koreanFont.reset();
    LanguageManager::japaneseFont.reset();
    LanguageManager::callBackFont.reset();
    PrivacyPolicyLoader::instance = nullptr;
    ModeManager::mode = ModeManager::kPolishes;
    ModeManager::listCurrentModeItems.reset();
}

void ResetDecorations() {
    StikerManager::currentNail = nullptr;
    Stikerovanje::isInStikerovanjeMode = false;
    Stikerovanje::lastRotationPosZ = 0.0f;
    Stikerovanje::ClearStickerChanged();
    // These events are static and keep their listeners across scenes; a listener left here would
    // still be called in the next session.
    JoyStick::onJoystickDrag.RemoveAllListeners();
    JoyStick::onJoystickStartDrag.RemoveAllListeners();
    JoyStick::onJoystickEndDrag.RemoveAllListeners();
    StickerScaleRotate::onSliderScaleChange.RemoveAllListeners();
    StickerScaleRotate::onSliderRotateChange.RemoveAllListeners();
}

void ResetServices() {
    AnalyticsManager::instance = nullptr;
    TessaroCMS::instance = nullptr;
    // The ready flags fall together with the instance, so no code sees a ready service without its
    // object.
    TessaroCMS::cmsReady = false;
    TessaroCMS::bannerReady = false;
}

void ResetStory() {
    ActorControl::tempTestActor = nullptr;
}

} // namespace

void GameState::Reset() {
    ResetGlobalVariables();
    SC::Clear();
    ResetParser();
    ParserPlacement::ResetTables();
    ResetMyPlayer();
    ResetInputGate();
    ResetEditing();
    ResetDecorations();
    ResetMenus();
    ResetServices();
    ResetStory();
}
