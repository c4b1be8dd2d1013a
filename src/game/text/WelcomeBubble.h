#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/PersistentCall.h"
#include "platform/scene/Task.h"

#include <string_view>

// The main menu's welcome: on the game's first start the bubble on this node types its two
// lines and closes on a tap or after showSeconds; on every later start it stays hidden. The
// settings store remembers that it was shown.
class WelcomeBubble : public Behaviour {
public:
    static constexpr std::string_view kShownKey = "WelcomeBubbleShown";

    float showSeconds = 8.0f;
    // Called when the lines start typing, and when they have been typed or the bubble closes
    // first (a speaker beside the bubble talks in between).
    PersistentCallList onTypingStarted;
    PersistentCallList onTypingEnded;

    // A tap on the bubble.
    void Close();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<WelcomeBubble>& r);

protected:
    void Start() override;

private:
    Task CloseAfter(float seconds);
    Task EndTypingWhenTyped();
    void EndTyping();

    bool typing_ = false;
};
