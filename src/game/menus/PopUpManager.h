#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"

#include <cstdint>
#include <functional>
#include <string_view>

class GameObject;
class Menu;
class Text;

// The confirmation and information pop-up of a scene: a centred card with a question and OK
// (and Cancel) over a dimmed screen. The numbered kinds run the menu manager's command on OK;
// the questions asked with Ask run the action they were given. Enter answers OK and Escape
// Cancel while it is open (the menu manager routes the keys here then).
class PopUpManager : public Behaviour {
public:
    // idOfMessage of each kind; 7 and up are the questions asked with Ask.
    static constexpr std::int32_t kChangeNail = 0;
    static constexpr std::int32_t kResetNail = 1;
    static constexpr std::int32_t kSaveBeforeFinish = 2;
    static constexpr std::int32_t kResetAllNail = 3;
    static constexpr std::int32_t kLogInFinished = 4;
    static constexpr std::int32_t kImagePosted = 6;
    static constexpr std::int32_t kLeaveUnsaved = 7;
    static constexpr std::int32_t kQuitUnsaved = 8;
    static constexpr std::int32_t kDeleteDesign = 9;
    static constexpr std::int32_t kQuitGame = 12;
    // An information pop-up closes itself after this long.
    static constexpr float kInfoSeconds = 5.0f;
    static constexpr int kEnterKey = 13;
    static constexpr int kEscapeKey = 27;

    ObjectRef<Menu> popUpMenu;
    ObjectRef<Text> popUpText;
    ObjectRef<GameObject> ok;
    ObjectRef<GameObject> cancel;
    // The kind shown last; it stays after closing until the next pop-up.
    std::int32_t idOfMessage = -1;

    // The English text of a kind ("" for an unknown id): what a pop-up shows when the loaded
    // language has no message of that number.
    static std::string_view TextOf(std::int32_t id);

    void ShowMessageChangeNail();
    void ShowMessageResetNail();
    void ShowMessageResetAllNail();
    // The finish button: OK saves and then leaves, Cancel leaves without saving. Not asked again
    // while a finish is under way.
    void SaveBeforeFinish();
    void LogInFinsihed();
    void ImagePosted();
    // A question of its own kind whose OK runs onOk (after the pop-up has closed).
    void Ask(std::int32_t id, std::function<void()> onOk);
    void ShowMessageDeleteDesign(std::function<void()> onOk);

    void ClickedOk();
    // Cancel.
    void ClosePopUp();
    void ClosePopUp(bool imidiate);
    bool isOpen() const { return open_; }
    // Enter is OK, Escape Cancel; the menu manager calls it instead of its back step while the
    // pop-up is open.
    void AnswerKeys();

    // The window's close button. True when the game may quit now: nothing unsaved, or the quit
    // question is already open (a second request always quits, so a stuck game can be closed).
    // Otherwise it asks and the answer's OK sets quitConfirmed().
    bool RequestQuit(bool unsavedWork);
    bool quitConfirmed() const { return quitConfirmed_; }
    // The host's exit flow on the desktop: asks whether to quit (whether to quit without saving
    // while the design has changes); OK sets quitConfirmed().
    void AskQuitGame();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<PopUpManager>& r);

protected:
    void Awake() override;

private:
    void Open(std::int32_t id, bool withCancel);
    void Close();
    Task ClosePopUpAfterSec(float sec);

    // Where the scene puts OK beside Cancel.
    float okX_ = 0.0f;
    bool open_ = false;
    bool quitConfirmed_ = false;
    std::function<void()> onOk_;
};
