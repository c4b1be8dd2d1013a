// The English language file and the scenes' texts agree: every translatable text (a Text on an
// object whose name begins with "_") has its key with the scene's wording, and every key is
// used, by a scene text or by the code's numbered messages.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::vector<std::string> kScenes = {"Meni scena", "FARBANJE scena"};
// Keys the code reads rather than a scene text: "message" repeats (the n-th is message n).
const std::vector<std::string_view> kCodePrefixes = {"message", "notification"};
// Pop-ups show messages up to 9, the welcome bubble 10 and 11.
constexpr int kLeastMessages = 12;

pugi::xml_document Load(const std::string& relative) {
    pugi::xml_document doc;
    const std::string path = std::string(NA_ASSET_DIR) + "/" + relative;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    EXPECT_TRUE(parsed) << path << ": " << parsed.description();
    return doc;
}

std::map<std::string, std::string> EnglishKeys() {
    std::map<std::string, std::string> keys;
    const pugi::xml_document doc = Load("Resources/XML/Languages/Language_eng.xml");
    for (const pugi::xml_node entry : doc.document_element().children()) {
        if (entry.type() == pugi::node_element && std::string_view(entry.name()) != "message") {
            EXPECT_TRUE(keys.emplace(entry.name(), entry.text().get()).second)
                << "key twice: " << entry.name();
        }
    }
    return keys;
}

// Name and wording of every translatable text of a scene.
void CollectTexts(const pugi::xml_node node,
                  std::vector<std::pair<std::string, std::string>>& out) {
    for (const pugi::xml_node object : node.children("object")) {
        const std::string name = object.attribute("name").as_string();
        if (const pugi::xml_node text = object.child("Text"); text && name.starts_with('_')) {
            out.emplace_back(name, text.attribute("text").as_string());
        }
        CollectTexts(object, out);
    }
}

} // namespace

TEST(LanguageKeysTest, TheEnglishFileHasEveryNumberedMessage) {
    const pugi::xml_document doc = Load("Resources/XML/Languages/Language_eng.xml");
    int messages = 0;
    for (const pugi::xml_node message : doc.document_element().children("message")) {
        EXPECT_FALSE(std::string_view(message.text().get()).empty()) << "message " << messages;
        ++messages;
    }
    EXPECT_GE(messages, kLeastMessages);
}

TEST(LanguageKeysTest, SceneTextsAndEnglishKeysMatch) {
    const std::map<std::string, std::string> keys = EnglishKeys();
    ASSERT_FALSE(keys.empty());
    std::set<std::string> used;
    for (const std::string& scene : kScenes) {
        SCOPED_TRACE(scene);
        const pugi::xml_document doc = Load("Scenes/" + scene + ".xml");
        std::vector<std::pair<std::string, std::string>> texts;
        CollectTexts(doc.document_element(), texts);
        EXPECT_FALSE(texts.empty());
        for (const auto& [name, wording] : texts) {
            used.insert(name);
            const auto key = keys.find(name);
            if (key == keys.end()) {
                ADD_FAILURE() << "no English key " << name << " (\"" << wording << "\")";
            } else {
                EXPECT_EQ(key->second, wording) << name;
            }
        }
    }
    for (const auto& [key, wording] : keys) {
        bool byCode = false;
        for (const std::string_view prefix : kCodePrefixes) {
            byCode = byCode || key.starts_with(prefix);
        }
        EXPECT_TRUE(byCode || used.contains(key))
            << "unused key " << key << " (\"" << wording << "\")";
    }
}
