// The design file: one "saka" element describing the hand or foot and, per nail, its stickers,
// rhinestones and ring. The painted pixels live in the nail PNGs, not here.

#include "game/storage/Parser.h"

#include "game/core/GlobalVariables.h"
#include "game/storage/SaveFiles.h"
#include "game/storage/StoneColors.h"
#include "game/storage/XmlFields.h"
#include "game/storage/XmlText.h"
#include "platform/io/File.h"
#include "platform/log/Debug.h"

#include <stdexcept>

namespace {

// The nine attribute names must match those in ReadTransform, which stickers and rhinestones both
// rely on when a design is loaded.
void WriteTransform(XmlAttributeWriter& out, Vector3 position, Vector3 scale, Vector3 rotation) {
    out.Float("localPositionX", position.x)
        .Float("localPositionY", position.y)
        .Float("localPositionZ", position.z)
        .Float("localScaleX", scale.x)
        .Float("localScaleY", scale.y)
        .Float("localScaleZ", scale.z)
        .Float("localRotationX", rotation.x)
        .Float("localRotationY", rotation.y)
        .Float("localRotationZ", rotation.z);
}

// The catalogue id (idStiker) is not written, so a sticker read back from a design has its
// texture, offsets, price and placement but no id from the file.
void WriteSticker(pugi::xml_node nail, const StikerItem& sticker) {
    XmlAttributeWriter out(nail.append_child("stikerItem"));
    out.String("materialTextura", sticker.materialTextura)
        .Int("texOffsetX", sticker.texOffsetX)
        .Int("texOffsetY", sticker.texOffsetY)
        .Int("price", sticker.price);
    WriteTransform(out, sticker.localPosition, sticker.localScale, sticker.localRotation);
}

// For stones placed on the nail itself. Stones set in a ring go through StoneColors into CIRKONI
// elements instead.
void WriteRhinestone(pugi::xml_node nail, const CirkonItem& stone) {
    XmlAttributeWriter out(nail.append_child("cirkonItem"));
    out.String("mesh", stone.mesh)
        .Int("price", stone.price)
        .Float("baseColorR", stone.baseColor.r)
        .Float("baseColorG", stone.baseColor.g)
        .Float("baseColorB", stone.baseColor.b)
        .Float("baseColorA", stone.baseColor.a)
        .Float("refractionColorR", stone.refractionColor.r)
        .Float("refractionColorG", stone.refractionColor.g)
        .Float("refractionColorB", stone.refractionColor.b)
        .Float("refractionColorA", stone.refractionColor.a);
    WriteTransform(out, stone.localPosition, stone.localScale, stone.localRotation);
}

void WriteJewel(pugi::xml_node nail, const JewelItem& jewel) {
    // A pugi node is a handle, so the attributes written through the copy and the stones appended
    // below land on the same element.
    pugi::xml_node element = nail.append_child("jewelItem");
    XmlAttributeWriter(element)
        .String("mesh", jewel.mesh)
        .Int("price", jewel.price)
        .String("materialDragulj0", jewel.materialDragulj0)
        .String("materialDragulj1", jewel.materialDragulj1)
        .String("materialDragulj2", jewel.materialDragulj2);
    for (const std::shared_ptr<CirkonItem>& stone : jewel.listCirkon) {
        if (stone) {
            StoneColors::Write(element.append_child("CIRKONI"), *stone);
        }
    }
}

void WriteNail(pugi::xml_node root, const NokatItem* nail) {
    pugi::xml_node element = root.append_child("nokatItem");
    if (nail == nullptr) {
        // An empty element keeps the following nails at their positions.
        return;
    }
    // Null stickers and stones are dropped without a placeholder, unlike null nails, so later ones
    // move up a place on reload. Stickers are written before stones whatever order they were added
    // in; the order within each kind is kept.
    for (const std::shared_ptr<StikerItem>& sticker : nail->listStikeri) {
        if (sticker) {
            WriteSticker(element, *sticker);
        }
    }
    for (const std::shared_ptr<CirkonItem>& stone : nail->listCirkoni) {
        if (stone) {
            WriteRhinestone(element, *stone);
        }
    }
    if (nail->jewel) {
        Debug::Log("Save : tempNokat.jewel ==" + nail->jewel->mesh.value_or(""));
        WriteJewel(element, *nail->jewel);
    } else {
        Debug::Log("Save : tempNokat.jewel == null");
    }
}

// Only a design that has a tattoo stores it; the element follows the nails.
void WriteTattoo(pugi::xml_node root, const TattooItem* tattoo) {
    // The text "null" as texture name counts as no tattoo, just like a null pointer.
    if (tattoo == nullptr || tattoo->materialTextura == "null") {
        return;
    }
    XmlAttributeWriter(root.append_child("tattooItem"))
        .String("id", tattoo->idTatto)
        .String("materialTextura", tattoo->materialTextura)
        .Int("texOffsetX", tattoo->texOffsetX)
        .Int("texOffsetY", tattoo->texOffsetY)
        .Int("size", tattoo->size)
        .Int("price", tattoo->price)
        .Int("position", tattoo->position)
        .Float("colorR", tattoo->colorTattoo.r)
        .Float("colorG", tattoo->colorTattoo.g)
        .Float("colorB", tattoo->colorTattoo.b)
        .Float("colorA", tattoo->colorTattoo.a);
}

std::string DesignText(const SakaItem& saka) {
    pugi::xml_document doc;
    XmlText::AddDeclaration(doc);
    pugi::xml_node root = doc.append_child("saka");
    // isNailModel comes from the global at the moment of saving, not from the design. ReadDesign
    // restores noktiShape only when this attribute reads "1", so the global must match the design
    // being saved.
    XmlAttributeWriter(root)
        .Int("bojaKozeIndex", saka.bojaKozeIndex)
        .String("noktiShape", saka.noktiShape)
        .Flag("isNailModel", GlobalVariables::isModelNail);
    // List order is the only record of which nail is which, because ReadDesign numbers the
    // elements 1, 2, 3 as it meets them. With the second of three nails null, three elements are
    // still written: the third nail comes back as number 3, and the second as an empty NokatItem
    // rather than null.
    for (const std::shared_ptr<NokatItem>& nail : saka.listNokti) {
        WriteNail(root, nail.get());
    }
    WriteTattoo(root, saka.tattooItem.get());
    return XmlText::Print(doc);
}

void ReadTransform(const XmlFields& in, Vector3& position, Vector3& scale, Vector3& rotation) {
    position = {in.Float("localPositionX"), in.Float("localPositionY"), in.Float("localPositionZ")};
    scale = {in.Float("localScaleX"), in.Float("localScaleY"), in.Float("localScaleZ")};
    rotation = {in.Float("localRotationX"), in.Float("localRotationY"), in.Float("localRotationZ")};
}

std::shared_ptr<StikerItem> ReadSticker(pugi::xml_node element) {
    const XmlFields in(element);
    auto sticker = std::make_shared<StikerItem>();
    sticker->materialTextura = in.String("materialTextura");
    sticker->texOffsetX = in.Int("texOffsetX");
    sticker->texOffsetY = in.Int("texOffsetY");
    sticker->price = in.Int("price");
    ReadTransform(in, sticker->localPosition, sticker->localScale, sticker->localRotation);
    return sticker;
}

// Channels are used as stored, without the division by 255 that the catalogue's polishes need.
Color ReadColor(const XmlFields& in, const char* r, const char* g, const char* b, const char* a) {
    return {in.Float(r), in.Float(g), in.Float(b), in.Float(a)};
}

std::shared_ptr<CirkonItem> ReadRhinestone(pugi::xml_node element) {
    const XmlFields in(element);
    auto stone = std::make_shared<CirkonItem>();
    stone->mesh = in.String("mesh");
    stone->price = in.Int("price");
    stone->baseColor = ReadColor(in, "baseColorR", "baseColorG", "baseColorB", "baseColorA");
    stone->refractionColor = ReadColor(in, "refractionColorR", "refractionColorG",
                                       "refractionColorB", "refractionColorA");
    ReadTransform(in, stone->localPosition, stone->localScale, stone->localRotation);
    return stone;
}

std::shared_ptr<JewelItem> ReadJewel(pugi::xml_node element) {
    const XmlFields in(element);
    auto jewel = std::make_shared<JewelItem>();
    jewel->mesh = in.String("mesh");
    jewel->price = in.Int("price");
    jewel->materialDragulj0 = in.String("materialDragulj0");
    jewel->materialDragulj1 = in.String("materialDragulj1");
    jewel->materialDragulj2 = in.String("materialDragulj2");
    for (pugi::xml_node stone : element.children("CIRKONI")) {
        jewel->listCirkon.push_back(StoneColors::Read(stone));
    }
    return jewel;
}

// Children are picked by element name, so it does not matter how the kinds are mixed in the file,
// while the order within a kind is kept. The number comes from the caller's count of elements and
// is not stored in the file.
std::shared_ptr<NokatItem> ReadNail(pugi::xml_node element, std::int32_t number) {
    auto nail = std::make_shared<NokatItem>(number);
    for (pugi::xml_node sticker : element.children("stikerItem")) {
        nail->listStikeri.push_back(ReadSticker(sticker));
    }
    for (pugi::xml_node stone : element.children("cirkonItem")) {
        nail->listCirkoni.push_back(ReadRhinestone(stone));
    }
    // With several rings the last one wins.
    for (pugi::xml_node jewel : element.children("jewelItem")) {
        nail->jewel = ReadJewel(jewel);
    }
    return nail;
}

// A damaged tattoo element costs the tattoo only, never the rest of the design.
std::shared_ptr<TattooItem> ReadDesignTattoo(pugi::xml_node element) {
    auto tattoo = std::make_shared<TattooItem>();
    // pugi gives an empty node when the child is absent. The result is then a default TattooItem
    // and not a null pointer, so a loaded design has a tattooItem even without a tattoo.
    if (!element) {
        return tattoo;
    }
    try {
        const XmlFields in(element);
        // Fields are collected in a local and copied over only once all have been read. A fault at
        // colorB, for example, returns a default tattoo rather than one with a texture but no
        // colour.
        TattooItem read;
        read.idTatto = in.String("id");
        read.materialTextura = in.String("materialTextura");
        read.texOffsetX = in.Int("texOffsetX");
        read.texOffsetY = in.Int("texOffsetY");
        read.size = in.Int("size");
        read.price = in.Int("price");
        read.position = in.Int("position");
        read.colorTattoo = ReadColor(in, "colorR", "colorG", "colorB", "colorA");
        *tattoo = read;
    } catch (const XmlFormatError& e) {
        Debug::LogError(std::string("ReadXMLsakaDesign: the tattoo is left out: ") + e.what());
    }
    return tattoo;
}

// An XmlFormatError from the root, a nail, a sticker, a stone or a ring passes through here and
// ends the whole load; only the tattoo handles its own.
std::shared_ptr<SakaItem> ReadDesign(std::string_view text) {
    pugi::xml_document doc;
    XmlText::Parse(text, doc);
    const pugi::xml_node root = doc.document_element();
    const XmlFields in(root);
    auto saka = std::make_shared<SakaItem>();
    saka->bojaKozeIndex = in.Int("bojaKozeIndex");
    // A foot has no nail-shape choice, whatever the file says.
    if (in.String("isNailModel") == "1") {
        saka->noktiShape = in.String("noktiShape");
    }
    std::int32_t number = 1;
    for (pugi::xml_node nail : root.children("nokatItem")) {
        saka->listNokti.push_back(ReadNail(nail, number++));
    }
    saka->tattooItem = ReadDesignTattoo(root.child("tattooItem"));
    return saka;
}

} // namespace

// Saves to the file of the current saveIndex, so the number must be settled before the call;
// SetSaveIndex hands out a new one. A null design throws std::invalid_argument before the path is
// built, and a failed write is logged and rethrown, so callers must expect IoError.
void Parser::SaveXMLsakaDesign(const std::shared_ptr<SakaItem>& sakaItem) {
    if (!sakaItem) {
        throw std::invalid_argument("SaveXMLsakaDesign: there is no design to save");
    }
    const std::string path = SaveFiles::DesignPath(saveIndex);
    Debug::Log("filePath : " + path);
    // The whole text is built before the file is touched, so an exception while building it leaves
    // an earlier save as it was.
    const std::string text = DesignText(*sakaItem);
    Debug::Log("Save : " + path);
    try {
        File::WriteAllTextAtomic(path, text);
    } catch (const IoError& e) {
        Debug::LogError(std::string("SaveXMLsakaDesign: ") + e.what());
        throw;
    }
}

// Null means the text could not be read as a design; one without nail elements still gives an
// object. Only XmlFormatError is turned into null, other exceptions reach the caller.
std::shared_ptr<SakaItem> Parser::ReadXMLsakaDesign(std::string_view result) {
    try {
        return ReadDesign(result);
    } catch (const XmlFormatError& e) {
        Debug::LogError(std::string("ReadXMLsakaDesign: ") + e.what());
        return nullptr;
    }
}
