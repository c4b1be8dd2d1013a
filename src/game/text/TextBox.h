#pragma once

#include "game/text/BubbleLanguage.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/Task.h"

#include <functional>
#include <string>
#include <string_view>

class Text;

// Types a line letter by letter on the label of its node, wrapped to a fixed number of
// characters per line. Right-to-left text is wrapped in reading order and shaped once after
// that, then revealed from the right end of each line, as it reads.
class TextBox : public Behaviour {
public:
    static constexpr float kLetterSeconds = 0.03f;
    static constexpr int kLineWidth = 25;
    static constexpr int kRightToLeftLineWidth = 30;

    ObjectRef<Text> textLine;
    // The line last handed to ShowLine.
    std::string _line;
    // The chosen language's code.
    std::function<std::string()> languageCode = ChosenLanguageCode;

    static bool IsRightToLeft(std::string_view code);
    // Codes whose text wraps between any two characters (no spaces between words).
    static bool WrapsBetweenCharacters(std::string_view code);

    // Stops the typing under way and, when active and enabled, types the formatted text.
    void SetText(const std::string& strText);
    void ShowLine(const std::string& tempLine);
    // Stops the typing and shows the whole formatted _line at once.
    void EndOfLine();
    // Empties the label.
    void Next();
    // Stops the typing under way and leaves the label as far as it got.
    void Stop();
    // The line wrapped (and for right-to-left languages shaped) for the current language.
    std::string FormatLine(std::string_view strLine) const;
    static std::string FormatLine(std::string_view strLine, std::string_view code);
    // Moves up to three leading "." or "!" to the end, each keeping its character.
    static void SetTackaForArabian(std::string& resultStr);

    static void RegisterMethods(MethodRegistry<TextBox>& r);

protected:
    void Awake() override;

private:
    Task ShowText(std::string line, bool rightToLeft);
};
