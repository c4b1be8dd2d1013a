/*
 * Fills a speech bubble's two labels with messages of the current language. Awake finds the
 * labels, LanguageChange works out both lines and starts them, and the TypeSecondAfter coroutine
 * holds the second line back while the first one types. IsTyping compares the labels with the
 * finished lines that LanguageChange stored, so LanguageChange has to run first.
 */
#include "game/text/TextInBuble.h"

#include "game/text/TextBox.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"

#include <string>
#include <utility>

namespace {

Text* LabelUnder(Transform& parent, std::string_view name) {
    Transform* child = parent.Find(name);
    return child ? child->gameObject().GetComponent<Text>() : nullptr;
}

// A disabled TextBox counts as none, so its label gets the whole line at once.
TextBox* TypewriterOf(Text* label) {
    auto* box = label ? label->gameObject().GetComponent<TextBox>() : nullptr;
    return box && box->isActiveAndEnabled() ? box : nullptr;
}

} // namespace

void TextInBuble::Awake() {
    Transform& node = transform();
    if (node.childCount() == 0) {
        return;
    }
    Transform& first = *node.GetChild(0);
    text1 = LabelUnder(first, "_Welcome1");
    text2 = LabelUnder(first, "_Welcome2");
}

void TextInBuble::LanguageChange() {
    // A second line still waiting from an earlier call would otherwise be typed in the old
    // language.
    StopCoroutine("TypeSecondAfter");
    const BubbleLanguage lang = language();
    const std::string first = lang.Message(kFirstMessage);
    const std::string second = lang.Message(kSecondMessage);
    TextBox* box1 = TypewriterOf(text1.get());
    TextBox* box2 = TypewriterOf(text2.get());
    typed1_ = box1 ? box1->FormatLine(first) : std::string();
    typed2_ = box2 ? box2->FormatLine(second) : std::string();
    if (box1) {
        box1->SetText(first);
    } else if (text1) {
        text1->text = TextBox::FormatLine(first, lang.code);
    }
    if (box2 && box1) {
        // The second line may still be typing in the language before.
        box2->Stop();
        box2->Next();
        // The wait counts letters, not bytes: ten letters wait ten times kLetterSeconds, even
        // where UTF-8 needs two bytes for each.
        const auto letters = Utf8::Decode(TextBox::FormatLine(first, lang.code)).size();
        StartCoroutine(
            "TypeSecondAfter",
            TypeSecondAfter(static_cast<float>(letters) * TextBox::kLetterSeconds, second));
    } else if (box2) {
        box2->SetText(second);
    } else if (text2) {
        text2->text = TextBox::FormatLine(second, lang.code);
    }
}

bool TextInBuble::IsTyping() const {
    const auto pending = [](const ObjectRef<Text>& label, const std::string& typed) {
        return TypewriterOf(label.get()) && label->text != typed;
    };
    return pending(text1, typed1_) || pending(text2, typed2_);
}

Task TextInBuble::TypeSecondAfter(float seconds, std::string line) {
    co_await WaitForSeconds(seconds);
    // Looked up again after the wait, as the label may have gone or its TextBox been disabled
    // meanwhile.
    if (TextBox* box = TypewriterOf(text2.get())) {
        box->SetText(line);
    }
}

void TextInBuble::RegisterMethods(MethodRegistry<TextInBuble>& r) {
    r.Method("LanguageChange", &TextInBuble::LanguageChange);
}
