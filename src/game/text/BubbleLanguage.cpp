#include "game/text/BubbleLanguage.h"

#include "platform/io/Resources.h"
#include "platform/log/Debug.h"

#include <pugixml.hpp>

std::string ChosenLanguageCode() {
    return "eng";
}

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
