/*
 * Fills a privacy policy panel from a packaged text and shows or hides it. Awake claims the shared
 * instance and hides the panel; Start sets the title and starts LoadPrivacy, which reads and
 * parses the resource, hands the result to Show and then toggles the content over a few frames.
 * Show leaves the link and address either usable or empty, and the two GoTo methods rely on that:
 * an empty string means there is nothing to open. EnablePanel and DisablePanel touch only the
 * canvas group, so the panel can be opened before or after loading.
 */
#include "game/menus/PrivacyPolicyLoader.h"

#include "platform/host/LinkCheck.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {

void SetText(const ObjectRef<Text>& text, const std::string& value) {
    if (Text* t = text.get()) {
        t->text = value;
    }
}

// A button the scene did not assign is skipped, so Show can run on a panel without one or both
// buttons.
void SetUsable(const ObjectRef<Button>& button, bool usable) {
    if (Button* b = button.get()) {
        b->SetInteractable(usable);
    }
}

} // namespace

void PrivacyPolicyLoader::Awake() {
    // One panel: a second one goes (it is still recorded, and reads null once destroyed).
    if (PrivacyPolicyLoader* other = instance.get(); other != nullptr && other != this) {
        Object::Destroy(&gameObject());
    }
    instance = ObjectRef<PrivacyPolicyLoader>(this);
    // Hidden from the first frame, before Start, so the panel never flashes or catches a tap.
    DisablePanel();
}

void PrivacyPolicyLoader::Start() {
    DisablePanel();
    SetText(privacyPolicyTitleText, kTitle);
    StartCoroutine("LoadPrivacy", LoadPrivacy());
}

// Sets the same three canvas group values that DisablePanel resets; keep the two in step, or a
// hidden panel could go on taking touches.
void PrivacyPolicyLoader::EnablePanel() {
    if (CanvasGroup* group = privacyPanel.get()) {
        group->alpha = 1.0f;
        group->blocksRaycasts = true;
        group->interactable = true;
    }
}

void PrivacyPolicyLoader::DisablePanel() {
    if (CanvasGroup* group = privacyPanel.get()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

// Does nothing until LoadPrivacy has filled the link, and nothing after Show has cleared an
// unusable one.
void PrivacyPolicyLoader::GoToSitePrivacyPolicy() {
    if (!linkPrivacyPolicy.empty()) {
        Application::OpenURL(linkPrivacyPolicy);
    }
}

void PrivacyPolicyLoader::GoToEmail() {
    if (!emailPrivacyPolicy.empty()) {
        Application::OpenURL("mailto:" + emailPrivacyPolicy);
    }
}

// The resource is a small packaged file, read in one go; the frames after it let the
// content's layout pick up the new texts.
Task PrivacyPolicyLoader::LoadPrivacy() {
    const std::optional<std::string> xml = Resources::LoadText(kResource);
    std::optional<PrivacyPolicyText> loaded;
    if (xml) {
        loaded = PrivacyPolicyText::Parse(*xml);
    }
    // A parsed text with an empty body counts as a failure too: its link and address are dropped
    // with it, so the fallback never appears beside them.
    if (!loaded || loaded->body.empty()) {
        Debug::LogWarning(std::string("the privacy policy resource is ") +
                          (xml ? "not well-formed" : "missing"));
        loaded.reset();
    }
    Show(loaded);
    // Hidden in the same step that sets the texts; the loop then shows, hides and shows the
    // content, one change per frame. The last value must be true, or the text stays hidden.
    ShowContent(false);
    for (const bool shown : {true, false, true}) {
        co_await NextFrame();
        ShowContent(shown);
    }
}

// Takes the parsed texts, or none for the fallback. The order matters: copy the texts, check the
// link and address, clear the refused ones, and only then write the labels.
void PrivacyPolicyLoader::Show(const std::optional<PrivacyPolicyText>& loaded) {
    textPrivacyPolicy = loaded ? loaded->body : kFallback;
    linkPrivacyPolicy = loaded ? loaded->link : "";
    emailPrivacyPolicy = loaded ? loaded->email : "";
    std::string reason;
    const bool linkUsable =
        !linkPrivacyPolicy.empty() && IsOpenableLink(linkPrivacyPolicy, &reason);
    // Emptiness is tested first because "mailto:" with no address after it is still a non-empty
    // string and would reach the check.
    const bool emailUsable =
        !emailPrivacyPolicy.empty() && IsOpenableLink("mailto:" + emailPrivacyPolicy, &reason);
    // Clearing the string blanks the label and also stops GoToSitePrivacyPolicy, so a refused link
    // stays closed even when the method is called without the button.
    if (!linkUsable) {
        linkPrivacyPolicy.clear();
    }
    if (!emailUsable) {
        emailPrivacyPolicy.clear();
    }
    SetText(privacyPolicyText, textPrivacyPolicy);
    SetText(privacyPolicyLink, linkPrivacyPolicy);
    SetText(privacyPolicyEmail, emailPrivacyPolicy);
    SetUsable(linkButton, linkUsable);
    SetUsable(emailButton, emailUsable);
}

void PrivacyPolicyLoader::ShowContent(bool shown) {
    if (GameObject* content = contentHolder.get()) {
        content->SetActive(shown);
    }
}

void PrivacyPolicyLoader::Fields(FieldVisitor& visitor) {
    visitor.Field("privacyPanel", privacyPanel);
    visitor.Field("privacyPolicyTitleText", privacyPolicyTitleText);
    visitor.Field("privacyPolicyText", privacyPolicyText);
    visitor.Field("privacyPolicyLink", privacyPolicyLink);
    visitor.Field("privacyPolicyEmail", privacyPolicyEmail);
    visitor.Field("contentHolder", contentHolder);
    visitor.Field("linkButton", linkButton);
    visitor.Field("emailButton", emailButton);
}

void PrivacyPolicyLoader::RegisterMethods(MethodRegistry<PrivacyPolicyLoader>& r) {
    r.Method("EnablePanel", &PrivacyPolicyLoader::EnablePanel);
    r.Method("DisablePanel", &PrivacyPolicyLoader::DisablePanel);
    r.Method("GoToSitePrivacyPolicy", &PrivacyPolicyLoader::GoToSitePrivacyPolicy);
    r.Method("GoToEmail", &PrivacyPolicyLoader::GoToEmail);
}
