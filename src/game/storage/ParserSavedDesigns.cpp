// The saved-designs index: one "saveItem" per design under a "saves" root, and the save-number
// counter in the settings store.

#include "game/storage/Parser.h"

#include "game/core/GlobalVariables.h"
#include "game/storage/SaveDate.h"
#include "game/storage/SaveFiles.h"
#include "game/storage/SaveInProgress.h"
#include "game/storage/XmlFields.h"
#include "game/storage/XmlText.h"
#include "platform/io/File.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/log/Debug.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>

namespace {

std::shared_ptr<SaveItem> ReadEntry(pugi::xml_node element) {
    const XmlFields in(element);
    auto item = std::make_shared<SaveItem>();
    item->indexName = in.Int("indexName");
    item->userName = in.String("userName");
    // Entries without the flag are hand designs.
    if (in.Has("isNailModel")) {
        item->isNailModel = in.String("isNailModel") == "1";
    }
    const std::string date = in.String("date");
    if (date != "-") {
        const std::optional<DateTime> parsed = SaveDate::Parse(date);
        if (!parsed) {
            throw XmlFormatError("<saveItem> attribute \"date\" is not a date: \"" +
                                 XmlText::Excerpt(date) + "\"");
        }
        item->date = *parsed;
    }
    return item;
}

// Good entries go to list; each bad or repeated one is logged and skipped. False when any was.
bool ReadEntries(pugi::xml_node root, std::vector<std::shared_ptr<SaveItem>>& list) {
    bool clean = true;
    std::set<std::int32_t> seen;
    int position = 0;
    for (pugi::xml_node element : root.children("saveItem")) {
        ++position;
        try {
            std::shared_ptr<SaveItem> item = ReadEntry(element);
            if (!seen.insert(item->indexName).second) {
                throw XmlFormatError("design " + std::to_string(item->indexName) +
                                     " is listed more than once");
            }
            list.push_back(std::move(item));
        } catch (const XmlFormatError& e) {
            Debug::LogError("ReadXMLsavedDesign: skipped entry " + std::to_string(position) + ": " +
                            e.what());
            clean = false;
        }
    }
    return clean;
}

std::string IndexText(const std::vector<std::shared_ptr<SaveItem>>& list) {
    pugi::xml_document doc;
    XmlText::AddDeclaration(doc);
    pugi::xml_node root = doc.append_child("saves");
    for (const std::shared_ptr<SaveItem>& item : list) {
        if (!item) {
            continue;
        }
        XmlAttributeWriter(root.append_child("saveItem"))
            .Int("indexName", item->indexName)
            .String("userName", item->userName)
            .Flag("isNailModel", item->isNailModel)
            .String("date", SaveDate::Format(item->date));
    }
    return XmlText::Print(doc);
}

// The first number whose files are all free: past the stored counter, past every design file,
// texture and thumbnail on disk, and past every listed entry.
std::int64_t NextFreeNumber() {
    std::int64_t next = PlayerPrefs::GetInt("SaveIndex", 0);
    if (const std::optional<std::int32_t> highest = SaveFiles::HighestNumberOnDisk()) {
        next = std::max<std::int64_t>(next, std::int64_t{*highest} + 1);
    }
    if (!Parser::listSaveItem) {
        return next;
    }
    for (const std::shared_ptr<SaveItem>& item : *Parser::listSaveItem) {
        if (item) {
            next = std::max<std::int64_t>(next, std::int64_t{item->indexName} + 1);
        }
    }
    return next;
}

// An index lists its entries right under its root. A file that parses but lists none there while
// it holds other elements (entries under an unexpected element, another root) is not an empty
// index: reading it as one would overwrite the player's entries.
bool HoldsOtherElements(pugi::xml_node root) {
    if (root.child("saveItem")) {
        return false;
    }
    if (std::string_view(root.name()) != "saves") {
        return true;
    }
    for (pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_element) {
            return true;
        }
    }
    return false;
}

} // namespace

bool Parser::ReadXMLsavedDesign(std::string_view result) {
    listSaveItem.emplace();
    try {
        pugi::xml_document doc;
        XmlText::Parse(result, doc);
        if (HoldsOtherElements(doc.document_element())) {
            throw XmlFormatError("no \"saveItem\" under the root <" +
                                 std::string(doc.document_element().name()) +
                                 ">, but other elements: not an index this game wrote");
        }
        return ReadEntries(doc.document_element(), *listSaveItem);
    } catch (const XmlFormatError& e) {
        Debug::LogError(std::string("ReadXMLsavedDesign: ") + e.what());
        return false;
    }
}

void Parser::SaveXMLsavedDesign() {
    const std::string path = SaveFiles::IndexPath();
    const std::string text = IndexText(listSaveItem ? *listSaveItem : ItemList<SaveItem>{});
    Debug::Log("Save : " + path);
    try {
        File::WriteAllTextAtomic(path, text);
    } catch (const IoError& e) {
        Debug::LogError(std::string("SaveXMLsavedDesign: ") + e.what());
        throw;
    }
}

void Parser::SetSaveIndex() {
    const std::int64_t next = NextFreeNumber();
    // The counter must be able to move past the number handed out.
    if (next >= std::numeric_limits<std::int32_t>::max()) {
        throw std::overflow_error("SetSaveIndex: no save number is left");
    }
    saveIndex = static_cast<std::int32_t>(next);
    PlayerPrefs::SetInt("SaveIndex", saveIndex + 1);
    SaveInProgress::Begin(saveIndex);
}

void Parser::SaveFinished(std::int32_t n) {
    SaveInProgress::End(n);
}

void Parser::AddSaveItemXML() {
    auto item = std::make_shared<SaveItem>();
    item->indexName = saveIndex;
    item->userName = "save_" + std::to_string(saveIndex);
    item->date = SaveDate::Now();
    item->isNailModel = GlobalVariables::isModelNail;
    if (!listSaveItem) {
        listSaveItem.emplace();
    }
    listSaveItem->push_back(std::move(item));
    SaveXMLsavedDesign();
}

bool Parser::DeleteSaveItemXML(const std::shared_ptr<SaveItem>& tempSave) {
    if (listSaveItem && tempSave) {
        const auto found = std::find(listSaveItem->begin(), listSaveItem->end(), tempSave);
        if (found != listSaveItem->end()) {
            const auto position = found - listSaveItem->begin();
            listSaveItem->erase(found);
            try {
                SaveXMLsavedDesign();
            } catch (...) {
                // The file still lists the entry, so the list in memory keeps it too.
                listSaveItem->insert(listSaveItem->begin() + position, tempSave);
                throw;
            }
            return true;
        }
    }
    Debug::Log("Ovaj save item ne postoji u listSave");
    return false;
}
