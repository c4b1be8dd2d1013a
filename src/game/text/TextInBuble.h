#pragma once

#include "game/text/BubbleLanguage.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"

#include <functional>

class Text;

// A two-line speech bubble: the labels "_Welcome1" and "_Welcome2" under the node's first child
// show messages 10 and 11 of the chosen language. A label with a TextBox types its line, the
// second one after the first has been typed; a plain label shows it at once.
class TextInBuble : public Behaviour {
public:
    static constexpr std::size_t kFirstMessage = 10;
    static constexpr std::size_t kSecondMessage = 11;

    ObjectRef<Text> text1;
    ObjectRef<Text> text2;
    std::function<BubbleLanguage()> language = CurrentBubbleLanguage;

    void LanguageChange();
    // True until every typewriter label shows its whole line.
    bool IsTyping() const;

    static void RegisterMethods(MethodRegistry<TextInBuble>& r);

protected:
    void Awake() override;

private:
    Task TypeSecondAfter(float seconds, std::string line);

    // The lines as the typewriters end up showing them.
    std::string typed1_;
    std::string typed2_;
};
