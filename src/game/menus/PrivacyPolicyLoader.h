#pragma once

#include "game/menus/PrivacyPolicyText.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"

#include <string>

class Button;
class CanvasGroup;
class GameObject;
class Text;

// The main menu's privacy policy panel: the packaged "privacy_policy" text with its link and
// e-mail address, which open through the desktop's programs. Hidden, letting every touch
// through, until EnablePanel. A resource that is missing or not well-formed shows a fallback
// text and disables both buttons; a link or address that the host would refuse disables its
// button.
class PrivacyPolicyLoader : public Behaviour {
public:
    static constexpr const char* kObjectName = "PrivacyPolicyPanel";
    static constexpr const char* kResource = "privacy_policy";
    static constexpr const char* kTitle = "Privacy Policy";
    static constexpr const char* kFallback =
        "The privacy policy could not be loaded. Nail Atelier keeps your designs and settings on "
        "this computer; it sends nothing anywhere and shows no adverts.";

    static inline ObjectRef<PrivacyPolicyLoader> instance;

    ObjectRef<CanvasGroup> privacyPanel;
    ObjectRef<Text> privacyPolicyTitleText;
    ObjectRef<Text> privacyPolicyText;
    ObjectRef<Text> privacyPolicyLink;
    ObjectRef<Text> privacyPolicyEmail;
    ObjectRef<GameObject> contentHolder;
    ObjectRef<Button> linkButton;
    ObjectRef<Button> emailButton;

    std::string textPrivacyPolicy;
    std::string linkPrivacyPolicy;
    std::string emailPrivacyPolicy;

    void Awake() override;
    void Start() override;

    void EnablePanel();
    void DisablePanel();
    void GoToSitePrivacyPolicy();
    void GoToEmail();
    // Fills the texts from the resource, then lets the content's layout settle.
    Task LoadPrivacy();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<PrivacyPolicyLoader>& r);

private:
    void Show(const std::optional<PrivacyPolicyText>& loaded);
    void ShowContent(bool shown);
};
