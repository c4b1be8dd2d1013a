/*
 * Formats a line for a bubble and reveals it on a label one letter at a time. SetText picks the
 * language, wraps the line, shapes it if it reads right to left, and hands the finished string to
 * the ShowText coroutine, so the breaks do not move during typing. EndOfLine formats _line, which
 * SetText does not set, so a caller that may cut the typing short has to give the line to ShowLine
 * as well.
 */
#include "game/text/TextBox.h"

#include "game/text/LineWrap.h"
#include "platform/scene/GameObject.h"
#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"

#include <utility>
#include <vector>

namespace {

std::vector<std::u32string> SplitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (const char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

} // namespace

bool TextBox::IsRightToLeft(std::string_view code) {
    // The game has Arabic ("ar") as its one right-to-left language.
    return code == "ar";
}

bool TextBox::WrapsBetweenCharacters(std::string_view code) {
    return code == "zh" || code == "jp";
}

void TextBox::Awake() {
    textLine = gameObject().GetComponent<Text>();
}

void TextBox::SetText(const std::string& strText) {
    // The name has to match the one given to StartCoroutine below, or the old typing would go on
    // beside the new one.
    StopCoroutine("ShowText");
    if (isActiveAndEnabled()) {
        // Read once, so the wrapping and the reveal direction belong to the same language.
        const std::string code = languageCode();
        StartCoroutine("ShowText", ShowText(FormatLine(strText, code), IsRightToLeft(code)));
    }
}

void TextBox::ShowLine(const std::string& tempLine) {
    _line = tempLine;
}

void TextBox::EndOfLine() {
    StopCoroutine("ShowText");
    if (textLine) {
        textLine->text = FormatLine(_line);
    }
}

void TextBox::Stop() {
    StopCoroutine("ShowText");
}

void TextBox::Next() {
    if (textLine) {
        textLine->text.clear();
    }
}

std::string TextBox::FormatLine(std::string_view strLine) const {
    return FormatLine(strLine, languageCode());
}

std::string TextBox::FormatLine(std::string_view strLine, std::string_view code) {
    // Widths count characters, so the UTF-8 is decoded before wrapping.
    const std::u32string text = Utf8::Decode(strLine);
    if (WrapsBetweenCharacters(code)) {
        return Utf8::Encode(LineWrap::BetweenCharacters(text, kLineWidth));
    }
    const bool rightToLeft = IsRightToLeft(code);
    std::string result =
        Utf8::Encode(LineWrap::AtSpaces(text, rightToLeft ? kRightToLeftLineWidth : kLineWidth));
    if (rightToLeft) {
        SetTackaForArabian(result);
        // Shaped once, after wrapping: shaping puts each line in display order, so wrapping the
        // shaped text would break it in the wrong places.
        result = ArabicShaper::Fix(result, false, false);
    }
    return result;
}

void TextBox::SetTackaForArabian(std::string& resultStr) {
    // "!.abc" becomes ".abc!" and then "abc!.". Testing bytes is enough, as both marks take a
    // single byte in UTF-8. The limit of three also ends the loop for a text made only of marks.
    for (int moved = 0; moved < 3 && !resultStr.empty(); ++moved) {
        const char first = resultStr.front();
        if (first != '.' && first != '!') {
            return;
        }
        resultStr.erase(0, 1);
        resultStr.push_back(first);
    }
}

// The line is taken by value because the coroutine goes on between letters after SetText has
// returned.
Task TextBox::ShowText(std::string line, bool rightToLeft) {
    if (!textLine) {
        co_return;
    }
    textLine->text.clear();
    const std::u32string letters = Utf8::Decode(line);
    if (!rightToLeft) {
        for (std::size_t i = 1; i <= letters.size(); ++i) {
            // Cuts at whole code points, so no multi-byte character is shown half encoded. Ten
            // letters take about 0.3 seconds.
            textLine->text = Utf8::Encode(letters.substr(0, i));
            co_await WaitForSeconds(kLetterSeconds);
        }
        co_return;
    }
    // Display-ordered lines read from their right end.
    const std::vector<std::u32string> lines = SplitLines(letters);
    std::string done;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& piece = lines[l];
        for (std::size_t i = 1; i <= piece.size(); ++i) {
            // A line "abc" shows as "c", "bc", "abc", after the lines already finished in done.
            textLine->text = done + Utf8::Encode(piece.substr(piece.size() - i));
            co_await WaitForSeconds(kLetterSeconds);
        }
        done += Utf8::Encode(piece);
        // No separator after the last line: the typed text ends equal to the formatted one.
        if (l + 1 < lines.size()) {
            done += '\n';
            textLine->text = done;
            co_await WaitForSeconds(kLetterSeconds);
        }
    }
}

void TextBox::RegisterMethods(MethodRegistry<TextBox>& r) {
    r.Method("SetText", &TextBox::SetText);
    r.Method("ShowLine", &TextBox::ShowLine);
    r.Method("EndOfLine", &TextBox::EndOfLine);
    r.Method("Next", &TextBox::Next);
}
