// The catalogue: "category" elements whose items are the child elements named like the category,
// read into shared records.

#include "game/storage/Parser.h"

#include "game/storage/StoneColors.h"
#include "game/storage/XmlFields.h"
#include "game/storage/XmlText.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"

#include <stdexcept>

namespace {

// Polish channels are stored as 0..255 and used as 0..1: 255 becomes 1.0 and 51 becomes 0.2.
constexpr float kChannelMax = 255.0f;

// An owned item (its id is a settings key) is free and its price is not read.
std::int32_t Price(const XmlFields& in, const std::string& id) {
    // Only the presence of the key counts, not its value. Ownership is checked while the catalogue
    // is read, so a key added later does not by itself change the price in the record.
    return PlayerPrefs::HasKey(id) ? 0 : in.Int("price");
}

std::shared_ptr<LakItem> ReadPolish(pugi::xml_node element) {
    const XmlFields in(element);
    auto item = std::make_shared<LakItem>();
    item->idLak = in.String("id");
    item->meshPoklopac = in.String("meshPoklopac");
    item->meshBocica = in.String("meshBocica");
    item->type = in.String("type");
    item->price = Price(in, *item->idLak);
    // Polish alpha is 0..255 like the other channels.
    item->mainColor = {in.Float("red") / kChannelMax, in.Float("green") / kChannelMax,
                       in.Float("blue") / kChannelMax, in.Float("alpha") / kChannelMax};
    return item;
}

std::shared_ptr<CirkonItem> ReadShopRhinestone(pugi::xml_node element) {
    const XmlFields in(element);
    auto item = std::make_shared<CirkonItem>();
    item->idCirkon = in.String("id");
    item->mesh = in.String("mesh");
    item->price = Price(in, *item->idCirkon);
    StoneColors::ReadColors(in, *item);
    return item;
}

std::shared_ptr<StikerItem> ReadShopSticker(pugi::xml_node element) {
    const XmlFields in(element);
    auto item = std::make_shared<StikerItem>();
    item->idStiker = in.String("id");
    item->materialTextura = in.String("materialTextura");
    item->texOffsetX = in.Int("texOffsetX");
    item->texOffsetY = in.Int("texOffsetY");
    item->price = Price(in, *item->idStiker);
    return item;
}

// Patterns and stencils share the layout; only the id field differs.
template <class T>
std::shared_ptr<T> ReadSheetItem(pugi::xml_node element, std::optional<std::string> T::*id) {
    // The member pointer lets one body fill either idPatern or idStencil. The id must be assigned
    // before Price is called, since Price uses it as the settings key.
    const XmlFields in(element);
    auto item = std::make_shared<T>();
    (*item).*id = in.String("id");
    item->materialTextura = in.String("materialTextura");
    item->texOffsetX = in.Int("texOffsetX");
    item->texOffsetY = in.Int("texOffsetY");
    item->price = Price(in, *((*item).*id));
    // No colour is read for these items; they stay black until SetListPaternColor or
    // SetListStencilColor recolours them.
    item->mainColor = Color::black();
    return item;
}

std::shared_ptr<PaternItem> ReadPattern(pugi::xml_node element) {
    return ReadSheetItem(element, &PaternItem::idPatern);
}

std::shared_ptr<StencilItem> ReadStencil(pugi::xml_node element) {
    return ReadSheetItem(element, &StencilItem::idStencil);
}

// Tattoos always carry their listed price, owned or not.
std::shared_ptr<TattooItem> ReadTattoo(pugi::xml_node element) {
    const XmlFields in(element);
    auto item = std::make_shared<TattooItem>();
    item->idTatto = in.String("id");
    item->materialTextura = in.String("materialTextura");
    item->texOffsetX = in.Int("texOffsetX");
    item->texOffsetY = in.Int("texOffsetY");
    item->size = in.Int("size");
    item->price = in.Int("price");
    return item;
}

std::shared_ptr<JewelItem> ReadShopJewel(pugi::xml_node element) {
    const XmlFields in(element);
    auto item = std::make_shared<JewelItem>();
    item->idJewel = in.String("id");
    item->mesh = in.String("mesh");
    item->materialDragulj0 = in.String("materialDragulj0");
    item->materialDragulj1 = in.String("materialDragulj1");
    item->materialDragulj2 = in.String("materialDragulj2");
    item->price = Price(in, *item->idJewel);
    // These stones share the element name CIRKONI with the shop's rhinestones but do not end up in
    // that category, because ReadItems looks only at direct children of a category element.
    for (pugi::xml_node stone : element.children("CIRKONI")) {
        item->listCirkon.push_back(StoneColors::Read(stone));
    }
    return item;
}

// Every item element named `name` inside any "category" element, in document order.
template <class T>
ShopCategory ReadItems(pugi::xml_node root, const char* name,
                       std::shared_ptr<T> (*read)(pugi::xml_node)) {
    auto list = std::make_shared<ItemList<T>>();
    // The category's own name is not compared here: a LAKOVI element inside a category of another
    // name still goes into the polish list.
    for (pugi::xml_node category : root.children("category")) {
        for (pugi::xml_node item : category.children(name)) {
            try {
                list->push_back(read(item));
            } catch (const XmlFormatError& e) {
                // The number counts items of this name over all categories: after two good ones, a
                // fault is reported as item 3. Throwing drops the whole list, good items included.
                throw XmlFormatError("item " + std::to_string(list->size() + 1) + " of \"" + name +
                                     "\": " + e.what());
            }
        }
    }
    return list;
}

// The list of a known category, or none for a name the game does not know.
std::optional<ShopCategory> ReadCategory(pugi::xml_node root, const std::string& name) {
    // Names are compared exactly, and each serves as both category name and item element name. A
    // new category needs a branch here, or ReadCategories passes over it without a message.
    if (name == "LAKOVI") {
        return ReadItems(root, "LAKOVI", &ReadPolish);
    }
    if (name == "CIRKONI") {
        return ReadItems(root, "CIRKONI", &ReadShopRhinestone);
    }
    if (name == "STICKERS") {
        return ReadItems(root, "STICKERS", &ReadShopSticker);
    }
    if (name == "PATERNS") {
        return ReadItems(root, "PATERNS", &ReadPattern);
    }
    if (name == "STENCIL") {
        return ReadItems(root, "STENCIL", &ReadStencil);
    }
    if (name == "TATTOO") {
        return ReadItems(root, "TATTOO", &ReadTattoo);
    }
    if (name == "JEWELS") {
        return ReadItems(root, "JEWELS", &ReadShopJewel);
    }
    return std::nullopt;
}

// Adds one list per known category; a fault throws and leaves the lists added so far.
void ReadCategories(pugi::xml_node root, std::map<std::string, ShopCategory>& shop) {
    for (pugi::xml_node category : root.children("category")) {
        const std::string name = XmlFields(category).String("name");
        // One ReadCategory call already gathers matching items from all category elements, so a
        // second category of the same name would have nothing to add. Unknown names are not
        // stored, so a repeated one is not reported.
        if (shop.contains(name)) {
            throw XmlFormatError("category \"" + name + "\" is listed twice");
        }
        // The entry is added only after its list is complete. If the third known category fails,
        // the first two stay and the third is absent.
        if (std::optional<ShopCategory> list = ReadCategory(root, name)) {
            shop.emplace(name, std::move(*list));
        }
    }
}

template <class T>
void SetColor(const std::string& category, Color color) {
    // The records are shared, so whoever holds one of these items sees the new colour too. A null
    // list leaves nothing to recolour.
    if (const std::shared_ptr<ItemList<T>> list = Parser::GetCategoryShop<T>(category)) {
        for (const std::shared_ptr<T>& item : *list) {
            item->mainColor = color;
        }
    }
}

} // namespace

void Parser::readXMLShopItems() {
    const std::optional<std::string> text = Resources::LoadText("XML/Shop");
    if (!text) {
        dicCategoryShop.emplace();
        Debug::LogError("readXMLShopItems: the catalogue \"XML/Shop\" is missing");
        return;
    }
    readXMLShopItems(*text);
}

void Parser::readXMLShopItems(std::string_view text) {
    // Drops a catalogue read earlier, even if the new text turns out to be unreadable. Format
    // faults are logged and not passed on, so the caller gets no signal that categories are
    // absent.
    dicCategoryShop.emplace();
    try {
        pugi::xml_document doc;
        XmlText::Parse(text, doc);
        ReadCategories(doc.document_element(), *dicCategoryShop);
    } catch (const XmlFormatError& e) {
        Debug::LogError(std::string("readXMLShopItems: ") + e.what());
    }
}

// A catalogue not yet read and a category it lacks both give nullopt. The returned copy still
// points to the shared list, so changes to its items reach the catalogue.
std::optional<ShopCategory> Parser::GetCategoryShop(const std::string& category) {
    if (!dicCategoryShop) {
        return std::nullopt;
    }
    const auto found = dicCategoryShop->find(category);
    if (found == dicCategoryShop->end()) {
        return std::nullopt;
    }
    return found->second;
}

void Parser::SetListPaternColor(Color color) {
    SetColor<PaternItem>("PATERNS", color);
}

void Parser::SetListStencilColor(Color color) {
    SetColor<StencilItem>("STENCIL", color);
}
