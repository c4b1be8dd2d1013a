#pragma once

#include "game/menus/PhotoScreen.h"
#include "platform/math/Vector3.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Animator;
class Camera;
class GameObject;
class Image;
class LanguagePicker;
class Menu;
class Text;
class Texture2D;

// The scene's menu controller: it sets the scene up, switches panels with a back history,
// changes scenes through the transition panel, answers the back key, shows alerts from a queue,
// and runs the zoom (a camera target change with the interface changes that belong to it).
class MenuManager : public Behaviour {
public:
    // The alert of a failed save; its comment carries the reason.
    static constexpr std::int32_t kSaveFailedAlert = 12;
    // The alerts that carry a host's outcome ("Image saved to ...").
    static constexpr std::int32_t kHostAlert = 13;
    // The alert of a finished save.
    static constexpr std::int32_t kSavedAlert = 16;
    static constexpr float kAlertSeconds = 2.0f;
    static constexpr int kBackKey = 27;

    // Panels (MenuManagerPanels.cpp).
    ObjectRef<Menu> transitionMenu;
    // The item list: back on the nail overview closes it first.
    ObjectRef<Menu> scrollMenu;
    std::vector<ObjectRef<GameObject>> disabledObjects;
    ObjectRef<Menu> currentMenu;
    ObjectRef<Menu> firstMenuToShow;
    // Closed by the back key before the menus go back.
    ObjectRef<LanguagePicker> languagePicker;
    // Oldest first.
    std::vector<ObjectRef<Menu>> menuHistory;
    std::vector<ObjectRef<GameObject>> testBtns;

    // Alerts (MenuManagerAlerts.cpp): the banner's animator (bool "Open") and its text.
    ObjectRef<Animator> alertAnim;
    ObjectRef<Text> textOfAlert;
    std::vector<std::int32_t> listOfMessagesForAlert;
    std::vector<std::string> listOfCommentsForAlert;
    // From showing an alert until its banner has closed.
    bool stopAlert = false;

    // The whole model is in view (target 0); finger taps work only then.
    bool zoomedOut = true;
    std::vector<ObjectRef<GameObject>> zoomBtns;
    std::vector<ObjectRef<GameObject>> zoomInBtns;
    std::vector<ObjectRef<GameObject>> resetAllBtns;
    std::vector<ObjectRef<GameObject>> copyBtns;
    std::vector<ObjectRef<GameObject>> resetBtns;

    // The sticker atlas's cells as sprites, in row order from the top left (R x R of them).
    std::vector<Sprite> listOfStickers;
    // The pattern thumbnails, column by column (cell (x, y) of the n x n grid is x * n + y).
    std::vector<Sprite> listOfPatterns;
    // The floating command bars of the active sticker or rhinestone and of the active ring.
    ObjectRef<GameObject> stickerEditComandHolder;
    ObjectRef<GameObject> jewelEditComandHolder;
    // The ring finger markers of the hand and of the foot, and those of the current model.
    ObjectRef<GameObject> ringIndicatorsNail;
    ObjectRef<GameObject> ringIndicatorsFoot;
    ObjectRef<GameObject> ringIndicators;

    // The copy panel (MenuManagerCopy.cpp): the finger buttons of the hand and of the foot and
    // those of the model in use; the holder's parent is the panel.
    ObjectRef<GameObject> copyBtnsHolderNail;
    ObjectRef<GameObject> copyBtnsHolderFoot;
    ObjectRef<GameObject> copyBtnsHolder;
    // Draws the paste lines, which lie in the overlay canvas's space (screen pixels).
    ObjectRef<Camera> copyLineCamera;
    // The source finger of a copy in progress; 0 while none is chosen.
    std::int32_t copyActiveState = 0;

    // The editor's tools (MenuManagerModes.cpp, MenuManagerBrushes.cpp).
    ObjectRef<Menu> coloringMenu;
    // The brush and bottle side panel (bool "IsOpen").
    ObjectRef<Animator> brushesAnimator;
    // The category of the open list; empty until one is chosen.
    std::string currentCategory;
    // The nail shape a change is asked for.
    std::string typeOfNail;
    // The last point-brush size button ("Large", "Medium" or "Small" under "Brush_3/Holder").
    ObjectRef<GameObject> lastSize;
    ObjectRef<GameObject> currentBrushClicked;
    // The chosen change-place button of the ombre panel (bool "IsOpen" marks it).
    ObjectRef<GameObject> currentChangePlaceBtn;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    // The start-up load of the saved-designs index, which ends by reading the catalogue.
    void ParseXMLS();
    // Fills the SC registry from the scene's "ScriptsHolder".
    void GetScritps();

    void Zoom(std::int32_t index);
    void ZoomOut();
    void ZoomIn();
    void Zoom();
    void ZoomOnTarget();
    void ZoomInLastPrst();
    void ModZoomOutComand(bool isZoomOut);
    // Shows the sticker sliders and joystick when zoomed in in the sticker and rhinestone
    // modes, hides them otherwise; a mode change calls it.
    void RefreshStickerControls();

    // Decoration commands (MenuManagerDecorations.cpp).
    // Picks the current model's ring markers and hides the markers and both command bars.
    void SetUpDecorations();
    void Place();
    void ShowHolderJewelComand(bool show);
    void SetRingToFinger(std::int32_t fingerId);
    void ShowJewelEditCommandHolder(GameObject* tempJewel);
    void ShowStickerEditCommandHolder(GameObject* tmpSticker);
    void SetJewelEditComandHolder(Vector3 screenPoint);
    void SetStikerComandHolder(Vector3 screenPoint);
    void RotateStickerClickDown();
    void RotateStickerClickUp();
    void ScaleStickerClickDown();
    void ScaleStickerClickUp();
    void RemoveSticker();
    void CopySticker();
    void RemoveJewel();

    // Copying a nail (MenuManagerCopy.cpp).
    // Picks the current model's finger buttons and hides the panel.
    void SetUpCopy();
    void Copy();
    // A finger button "<prefix>_<n>": the first press chooses the source, the next the target.
    void CopyFromFinger(GameObject* clickedBtn);
    void CloseCopy();
    // Hides the copy panel once its buttons' closing clip has played.
    Task CloseCopyPaste();

    // Whole-design commands (MenuManagerCommands.cpp).
    void Undo();
    // The current nail's painting, decorations and jewel; asked first by the pop-up.
    void Reset();
    // Every nail's painting and decorations and every ring; asked first by the pop-up.
    void ResetAll();
    // Leaves for the main menu, after a save when asked to. A save that fails keeps the scene
    // (its alert says why); the first request wins and later ones do nothing.
    void FinishDesign(bool save);
    bool finishing() const { return finishing_; }
    // Starts the save of the model in use; false (logged) when the scene has none.
    bool SaveDesign();
    // The save button: saves and says so once every file is written (a failure has its own
    // alert); a save already running makes it do nothing.
    void SaveDesignAndTell();

    // The photo screen (MenuManagerPhoto.cpp): the alerts of its host calls.
    static constexpr std::int32_t kPhotoSavedAlert = 17;
    static constexpr std::int32_t kPhotoSharedAlert = 14;
    static constexpr std::int32_t kNoPhotoAlert = 15;
    // The screen's panel, and the editor's controls it hides while open (each one that was
    // active comes back when it closes).
    ObjectRef<Menu> photoMenu;
    std::vector<ObjectRef<GameObject>> photoHiddenObjects;
    // The pose and background picker (triggers "Open", "Poses", "Background") and its tab.
    ObjectRef<Animator> posesAnim;
    bool posesClicked = false;
    bool backgorundClicked = false;
    // The last pose button pressed; pressing it again does nothing.
    std::string lastPoza;
    // The last photo, the image showing it and its panel.
    std::shared_ptr<Texture2D> textureForShare;
    ObjectRef<Image> imageForShare;
    ObjectRef<Menu> shareImageMenu;

    void ShowPhotoScreen();
    // Closes the photo screen back to the editor; false when it is not open.
    bool ClosePhotoScreen();
    bool PhotoScreenOpen() const;
    // The flash and the capture; ignored while a capture runs.
    void CreatePhoto();
    // Starts the capture task; false while one runs.
    bool StartPhotoCapture();
    bool PhotoCaptureRunning() const { return !photoTask_.isDone(); }
    Task CreatePhotoForShare();
    void ShowPosesBtns();
    void ShowBackgroundsBtns();
    void SetPose(GameObject* pose);
    void SetBackground(GameObject* back);
    // Hand the photo to the host's gallery and share sheet; without a photo of this screen
    // nothing is sent and the player is told.
    void SaveImageToPhone();
    void ShareToAll();
    // The data folder's "SaveForShare.png".
    static std::string PhotoPath();

    // Editor tools (MenuManagerModes.cpp, MenuManagerBrushes.cpp).
    void SelectCategory(const std::string& cat);
    void ShowColoringPanel();
    void SetBrushSize(GameObject* clickedObj);
    void SetSkinColor(std::int32_t id);
    void SetNailShape(const std::string& id);
    void ChangeTypeOfNail();
    // A change-place button ("<prefix>_<n>"): it alone is marked and n becomes the place
    // pattern taps read.
    void OpenCloseChangePlaceBtns(GameObject* tmpObj);

    // Panel switching (MenuManagerPanels.cpp).
    void ShowMenu(Menu* menu);
    void ShowMenuOnTop(Menu* menu);
    void ShowPreviousMenu();
    void CloseMenu(Menu* menu);
    void CloseCurrentMenu();
    void CloseScroll();
    void OpenAnimator(Animator* animator);
    void ShowTestBtns(bool show);
    void _SetModelnNail(bool isNail);
    void DisableEditMode();

    // Scene changes (MenuManagerScenes.cpp).
    void LoadDesignScene();
    void NewGame();
    void LoadMainMenuScene();
    // To the main menu, asking first when the design has unsaved changes.
    void LeaveDesign();

    // Alerts (MenuManagerAlerts.cpp).
    void ShowAlertWithMessage(std::int32_t idOfMessage);
    void ShowAlertWithMessageAndComment(std::int32_t idOfMessage, const std::string& comment);
    void UpdateAlert();
    // The banner's closing clip has ended: the next alert may show.
    void StartAlert();
    // A host's outcome for the banner; only the same text already waiting is dropped.
    void ShowHostAlert(const std::string& text);

    // Links (MenuManagerLinks.cpp): shows the privacy policy panel.
    void Privacy();
    // The advert bridge (MenuManagerLinks.cpp): starts a named action; asks whether the
    // "Reward" placement is loaded, once, or every kRewardCheckSeconds from now on.
    static constexpr float kRewardCheckSeconds = 10.0f;
    void StartCmsAction(const std::string& action);
    void LoadVideo();
    void LoadVideoInoke();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<MenuManager>& r);

private:
    // Both ShowMenu and ShowMenuOnTop; closeOld tells them apart.
    void SwitchTo(Menu* menu, bool closeOld);
    // Back onto the colouring panel: reopened through ShowColoringPanel.
    void BackToColoringPanel();
    // Opens the point brush's sizes while it is the chosen brush, closes them otherwise.
    void ShowPointSizes();
    // Rings the brush the painter starts with, before any brush button is pressed.
    void HighlightChosenBrush();
    // Hides the disabled objects and starts with empty queues and history.
    void SetUpPanels();
    void PanelFields(FieldVisitor& visitor);
    static void RegisterPanelMethods(MethodRegistry<MenuManager>& r);
    void ModeFields(FieldVisitor& visitor);
    static void RegisterModeMethods(MethodRegistry<MenuManager>& r);
    void PhotoFields(FieldVisitor& visitor);
    static void RegisterPhotoMethods(MethodRegistry<MenuManager>& r);
    // Shows or hides the interface and the watermark around the captured frame.
    void HideInterfaceForPhoto(bool hide);
    void ShowPhoto(Texture2D shot);
    void ReportHostCall(PhotoScreen::HostCall call, bool succeeded);
    // To the scene at that list position through the transition panel (directly without one).
    void ChangeScene(std::int32_t position);
    void OnSceneLoaded(Scene& scene);
    Task CloseAlertAfterSec(float sec);
    Task CheckRewardEvery(float seconds);
    // Keeps the copy panel's finger buttons beside their nails as the camera moves.
    void PlaceCopyButtons();
    void CopyFields(FieldVisitor& visitor);
    static void RegisterCopyMethods(MethodRegistry<MenuManager>& r);
    // Saves, waits for the last file and says so; then leaves for the main menu when asked to.
    // A failed save stays in the scene.
    Task SaveAndTell(bool leave);

    SceneManager::Subscription sceneLoaded_;
    int saveFailedHandler_ = 0;
    bool finishing_ = false;
    // The photo screen's state.
    Coroutine photoTask_;
    // "SaveForShare.png" holds a photo this screen took (an older run's file is never sent).
    bool photoWritten_ = false;
    std::vector<ObjectRef<GameObject>> hiddenByPhoto_;
    // The editor's light while a background lights the model; put back when the screen closes.
    std::optional<PhotoScreen::Light> editorLight_;
    void RestoreEditorLight();
    std::vector<ObjectRef<Behaviour>> canvasesHiddenByPhoto_;
};
