#include "game/text/BubbleLanguage.h"

#include "game/text/LanguageManager.h"

#include "platform/io/Resources.h"
#include "platform/log/Debug.h"

#include <pugixml.hpp>

namespace {

constexpr std::string_view kEnglish = "eng";

} // namespace

std::string ChosenLanguageCode() {
    const LanguageManager* languages = LanguageManager::Instance();
    return languages != nullptr ? languages->chosenLanguage : std::string(kEnglish);
}

// The messages come from the file as written, not from the language manager's table: that one
// holds Arabic already shaped, and the text box shapes each line once, after wrapping.
BubbleLanguage CurrentBubbleLanguage() {
    const std::string code = ChosenLanguageCode();
    return {code, ReadLanguageMessages(code)};
}

std::vector<std::string> ReadLanguageMessages(std::string_view code) {
    const std::string path = "XML/Languages/Language_" + std::string(code);
    const auto text = Resources::LoadText(path);
    std::vector<std::string> messages;
    if (!text) {
        Debug::LogWarning("No language file " + path);
        return messages;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) {
        Debug::LogWarning("Unreadable language file " + path);
        return messages;
    }
    for (const pugi::xml_node message : doc.document_element().children("message")) {
        messages.emplace_back(message.child_value());
    }
    return messages;
}
