/*
 * Runs a language menu: opening marks the current language and shows the panel, while choosing
 * passes the code to the language manager, refreshes the bubble and closes. The manager does the
 * loading and translating; this class keeps no language of its own and reads the manager's
 * chosenLanguage instead. The flags are looked up again under rootOfLanguages whenever the marking
 * is redone.
 */
#include "game/text/LanguagePicker.h"

#include "game/menus/FadeToggle.h"
#include "game/text/LanguageManager.h"
#include "game/text/TextInBuble.h"
#include "platform/log/Debug.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"

void LanguagePicker::Start() {
    if (panel && panel->activeSelf()) {
        panel->SetActive(false);
    }
}

void LanguagePicker::Open() {
    if (!panel) {
        return;
    }
    if (languages) {
        MarkChosen(languages->chosenLanguage);
    }
    FadeToggle::SetShown(*panel, true);
}

void LanguagePicker::Close() {
    if (panel) {
        FadeToggle::SetShown(*panel, false);
    }
}

bool LanguagePicker::isOpen() const {
    if (!panel || !panel->activeSelf()) {
        return false;
    }
    const FadeToggle* fade = panel->GetComponent<FadeToggle>();
    // Being active is not enough when the panel has a FadeToggle, whose shown state then decides.
    return fade == nullptr || fade->shown();
}

void LanguagePicker::Choose(const std::string& code) {
    if (!languages) {
        Debug::LogWarning("LanguagePicker: no language manager to switch");
        return;
    }
    // Checked before switching, because SetLanguage would answer a missing file by falling back to
    // English.
    if (!LanguageManager::HasLanguageFile(code)) {
        Debug::LogError("LanguagePicker: no language file for \"" + code + "\"");
        return;
    }
    languages->SetLanguage(code);
    // The bubble's lines are typed, not set by key, so it types them again in the new language.
    if (TextInBuble* open = bubble.get(); open && open->isActiveAndEnabled()) {
        open->LanguageChange();
    }
    // Uses the manager's code, not the argument: a file that exists but cannot be parsed leaves
    // the manager on "eng".
    MarkChosen(languages->chosenLanguage);
    Close();
}

void LanguagePicker::MarkChosen(std::string_view code) {
    if (!languages || !languages->rootOfLanguages) {
        return;
    }
    const Transform& root = languages->rootOfLanguages->transform();
    for (int i = 0; i < root.childCount(); ++i) {
        GameObject& flag = root.GetChild(i)->gameObject();
        if (Transform* label = flag.transform().Find("Name")) {
            if (Text* text = label->gameObject().GetComponent<Text>()) {
                const bool chosen = flag.name == code;
                // Labels of the other flags are rewritten too, which clears the previous mark.
                text->color = chosen ? chosenColor : otherColor;
                text->fontStyle = chosen ? "Bold" : "Regular";
            }
        }
    }
}

void LanguagePicker::Fields(FieldVisitor& visitor) {
    visitor.Field("panel", panel);
    visitor.Field("languages", languages);
    visitor.Field("bubble", bubble);
    visitor.Field("chosenColor", chosenColor);
    visitor.Field("otherColor", otherColor);
}

void LanguagePicker::RegisterMethods(MethodRegistry<LanguagePicker>& r) {
    r.Method("Open", &LanguagePicker::Open);
    r.Method("Close", &LanguagePicker::Close);
    r.Method("Choose", &LanguagePicker::Choose);
}
