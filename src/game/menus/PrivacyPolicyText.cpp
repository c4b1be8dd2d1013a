/*
 * Turns the policy's XML into a body, a link and an address. Parse walks the root's direct
 * "string" children once, cleans each text with Collapsed and sorts it by its name attribute; a
 * well-formed file without any known name still gives a result, with all three texts empty.
 */
#include "game/menus/PrivacyPolicyText.h"

#include <cctype>
#include <pugixml.hpp>

namespace {

// A space is only noted when white space is met and written before the next visible character, so
// none starts or ends the result: "  a \n b " becomes "a b".
std::string Collapsed(std::string_view text) {
    std::string out;
    bool space = false;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            space = !out.empty();
            continue;
        }
        if (space) {
            out += ' ';
            space = false;
        }
        out += c;
    }
    return out;
}

void AddParagraph(std::string& body, const std::string& part) {
    if (part.empty()) {
        return;
    }
    body += body.empty() ? "" : "\n\n";
    body += part;
}

} // namespace

std::optional<PrivacyPolicyText> PrivacyPolicyText::Parse(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size()) || !doc.document_element()) {
        return std::nullopt;
    }
    PrivacyPolicyText texts;
    for (const pugi::xml_node element : doc.document_element().children("string")) {
        const std::string_view name = element.attribute("name").as_string();
        if (name == "privacy_policy_link_text") {
            // A missing "a" child reads as an empty string. A second link element replaces the
            // first, while email parts are joined with nothing between them.
            texts.link = Collapsed(element.child("a").text().as_string());
        } else if (name == "name_of_account" || name == "privacy_policy_body_text") {
            AddParagraph(texts.body, Collapsed(element.text().as_string()));
        } else if (name == "email") {
            texts.email += Collapsed(element.text().as_string());
        }
    }
    return texts;
}
