#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

#include <string>
#include <string_view>

class GameObject;
class LanguageManager;
class TextInBuble;

// The main menu's language panel. Its flag buttons sit under the language manager's
// rootOfLanguages, each named by its code with the language's own name as its "Name" label.
// Choosing one switches every text of the scene (and the remembered choice), retypes an open
// bubble in the new language and closes the panel; the chosen language's name is marked.
class LanguagePicker : public Behaviour {
public:
    ObjectRef<GameObject> panel; // shown and hidden with its FadeToggle
    ObjectRef<LanguageManager> languages;
    ObjectRef<TextInBuble> bubble; // retyped when it is showing
    Color chosenColor{0.9098f, 0.2784f, 0.4784f, 1.0f};
    Color otherColor{0.2902f, 0.1373f, 0.2510f, 1.0f};

    void Open();
    void Close();
    // A language without a packaged file is refused with a log line and nothing changes.
    void Choose(const std::string& code);
    bool isOpen() const;

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<LanguagePicker>& r);

protected:
    void Start() override;

private:
    void MarkChosen(std::string_view code);
};
