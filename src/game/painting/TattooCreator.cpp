/*
 * Draws the chosen tattoo into a copy of the skin texture and gives that copy to the skin
 * component. A choice of tattoo, side or ink is first written to the shared record, and side and
 * ink also to currentPosition and currentColor; Show then has BlendPattern build the texture and
 * sets it. BlendPattern takes the cell from its arguments, the size and the tattoo's existence
 * from the record, and the ink from currentColor, so these must be up to date before Show is
 * called. Show runs SetUp first, so a redraw asked for before Start still looks for the component.
 */
#include "game/painting/TattooCreator.h"

#include "game/core/GlobalVariables.h"
#include "game/core/ParserPlacement.h"
#include "game/hand/SakaBase.h"
#include "game/storage/InvariantNumber.h"
#include "game/storage/Parser.h"
#include "platform/log/Debug.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace {

constexpr std::int32_t kSheetCells = 16;

// The text "null" marks a record without a tattoo; an empty name counts as a tattoo.
bool NamesATattoo(const TattooItem& item) {
    return item.materialTextura != "null";
}

// Guards the index into vecPattrenPosition, which has two entries, one each for sizes 0 and 1.
bool HasPosition(std::int32_t size) {
    return size == 0 || size == 1;
}

// Needs sakaItem and its tattooItem to be set. It returns a reference, so writes through it change
// the shared record that later redraws read.
TattooItem& Record() {
    return *SakaBase::sakaItem->tattooItem;
}

// The hand model carries the skin component itself. Any missing step on the way gives null, which
// SetUp logs.
SakaBase* SkinComponent() {
    GameObject* model = ParserPlacement::getSakaObject(0);
    if (model == nullptr) {
        return nullptr;
    }
    if (GlobalVariables::isModelNail) {
        return model->GetComponent<SakaBase>();
    }
    // The foot's look point sits beside its skin "Mesh" under the foot object.
    const Transform* parent = model->transform().parent();
    const Transform* skin = parent != nullptr ? parent->Find("Mesh") : nullptr;
    return skin != nullptr ? skin->gameObject().GetComponent<SakaBase>() : nullptr;
}

} // namespace

void TattooCreator::Fields(FieldVisitor& visitor) {
    visitor.Field("texPattern", texPattern);
    visitor.Field("currentPosition", currentPosition);
    visitor.Field("isParameterChanged", isParameterChanged);
    visitor.Field("testX", testX);
    visitor.Field("testY", testY);
    visitor.Field("testTexX", testTexX);
    visitor.Field("testTexY", testTexY);
}

void TattooCreator::RegisterMethods(MethodRegistry<TattooCreator>& r) {
    r.Method("SetCurrenPatternPosition", &TattooCreator::SetCurrenPatternPosition);
    // Under this name a caller passes an Image, not a Color: it is bound to SetPaternColorOfImage,
    // which takes the image's colour and then calls the method that has this name in the class.
    r.Method("SetPaternColorOnFace", &TattooCreator::SetPaternColorOfImage);
    r.Method("SetBaseTex", &TattooCreator::SetBaseTex);
    r.Method("TestTattooSprite", &TattooCreator::TestTattooSprite);
    r.Method("HelpErrorFunction", &TattooCreator::HelpErrorFunction);
}

// ---------------------------------------------------------------- first run and tuning

bool TattooCreator::SetUp() {
    if (setUp_) {
        return true;
    }
    sakaBase = SkinComponent();
    // setUp_ is still false here, so the next redraw searches again instead of giving up for good.
    if (!sakaBase) {
        Debug::LogError("TattooCreator: no skin component for the model in use");
        return false;
    }
    setUp_ = true;
    vecPattrenPosition = GlobalVariables::isModelNail ? kHandPositions : kFootPositions;
    currentColor = Color::red();
    if (!NamesATattoo(Record())) {
        // The record keeps the ink that is shown, so a saved tattoo reopens as it looked.
        Record().colorTattoo = currentColor;
    }
    if (texPattern) {
        // The duplicate leaves the full sheet for size 1. Each side is halved by integer division
        // but kept at 1 or more: 1024 gives 512, 5 gives 2, and 1 stays 1 instead of becoming 0.
        Texture2D copy = texPattern->Duplicate();
        texPatternHalf = std::make_shared<Texture2D>(
            copy.ResizeBilinear(texPattern->width() / 2 > 0 ? texPattern->width() / 2 : 1,
                                texPattern->height() / 2 > 0 ? texPattern->height() / 2 : 1));
    }
    return true;
}

void TattooCreator::Start() {
    // SetUp has to come before the stored tattoo is loaded, because it sets currentColor to red
    // and the load then replaces that with the stored ink.
    if (!SetUp()) {
        return;
    }
    if (NamesATattoo(Record())) {
        // A reopened design brings its own tattoo.
        SetTattooItemLoad(Record());
    } else {
        SetBaseTex();
    }
}

void TattooCreator::Update() {
    if (!isParameterChanged) {
        return;
    }
    // Cleared before the redraw, so one change of the flag costs one redraw.
    isParameterChanged = false;
    vecPattrenPosition[1] = Vector2(static_cast<float>(testX), static_cast<float>(testY));
    SetBaseTex();
}

// Draws the tuning cell (testTexX, testTexY), not the record's own cell. With no tattoo in the
// record the result is the plain skin.
void TattooCreator::SetBaseTex() {
    texBase = GlobalVariables::GetTextureSkin();
    Show(testTexX, testTexY);
}

// ---------------------------------------------------------------- choosing

void TattooCreator::SetTattooItem(const TattooItem& item) {
    const TattooItem chosen = item; // item may be the record itself
    Record().SetItemNoColor(chosen);
    texBase = GlobalVariables::GetTextureSkin();
    Show(chosen.texOffsetX, chosen.texOffsetY);
}

void TattooCreator::SetCurrenPatternPosition(std::int32_t curPos) {
    if (curPos < 0 || curPos > static_cast<std::int32_t>(PatternPosition::Obostrano)) {
        Debug::LogError("TattooCreator: no side " + std::to_string(curPos));
        return;
    }
    // The member is what the redraw reads and the record is what a reopened design reads, so both
    // are set before drawing.
    currentPosition = static_cast<PatternPosition>(curPos);
    Record().position = curPos;
    SetTattooItem(Record());
}

// Does not redraw by itself; SetTattooItemLoad relies on this to set the ink before the first
// drawing.
void TattooCreator::SetPaternColor(Color color) {
    Record().colorTattoo = color;
    currentColor = color;
}

void TattooCreator::SetPaternColorOnFace(Color color) {
    SetPaternColor(color);
    Show(Record().texOffsetX, Record().texOffsetY);
}

void TattooCreator::SetPaternColorOfImage(Image* image) {
    if (image == nullptr) {
        Debug::LogError("TattooCreator: an ink button without an image");
        return;
    }
    SetPaternColorOnFace(image->color);
}

void TattooCreator::SetTattooItemLoad(const TattooItem& item) {
    // Copied because item may be the record, which the calls below write to.
    const TattooItem stored = item;
    // The stored ink too, so a reopened design shows the colour it was saved with.
    SetPaternColor(stored.colorTattoo);
    SetCurrenPatternPosition(stored.position);
    // The call above redraws the cell the record held until now, so this one is needed to bring in
    // the stored tattoo. It also still draws when the stored side was out of range and was
    // refused.
    SetTattooItem(stored);
}

void TattooCreator::TestTattooSprite(GameObject* btn) {
    Text* label = btn != nullptr ? btn->GetComponentInChildren<Text>() : nullptr;
    if (label == nullptr) {
        Debug::LogError("TestTattooSprite: the button has no text");
        return;
    }
    const std::int32_t shown = InvariantNumber::ParseInt(label->text).value_or(-1);
    // A label that is no number counts as -1 and steps to 0; "15" gives 16 % 16 = 0, which starts
    // the round again.
    const std::int32_t k = (shown + 1) % kSheetCells;
    // Written before the catalogue is checked, so the next press moves past a number that has no
    // tattoo.
    label->text = std::to_string(k);
    const auto tattoos = Parser::GetCategoryShop<TattooItem>("TATTOO");
    if (!tattoos || static_cast<std::size_t>(k) >= tattoos->size()) {
        Debug::LogError("TestTattooSprite: the catalogue has no tattoo " + std::to_string(k));
        return;
    }
    SetTattooItem(*(*tattoos)[static_cast<std::size_t>(k)]);
}

void TattooCreator::HelpErrorFunction() const {
    if (!texBase) {
        Debug::LogError("Nije povezana referenca na MainTex");
    }
    if (!texPattern) {
        Debug::LogError("Nije povezana referenca na PatternTex");
    }
    if (!sakaBase) {
        Debug::LogError("Nije povezana referenca na DataFace");
    }
}

// ---------------------------------------------------------------- blending

void TattooCreator::Show(std::int32_t paternX, std::int32_t paternY) {
    if (!SetUp()) {
        return;
    }
    // A change of ink alone arrives here with the base from the last fetch; SetBaseTex and
    // SetTattooItem have just fetched it anew.
    if (!texBase) {
        texBase = GlobalVariables::GetTextureSkin();
    }
    // Without a result the skin component keeps the texture it has.
    if (std::shared_ptr<Texture2D> skin = BlendPattern(currentPosition, paternX, paternY)) {
        sakaBase->SetBaseTexture(skin);
    }
}

// The side makes no difference: the mirrored place is worked out from this same corner during
// blending. For a hand, size 0 gives (480, 580) and size 1 gives (390, 440).
Vector2 TattooCreator::getPatternPosition(PatternPosition /*posMode*/) const {
    const std::int32_t size = Record().size;
    return HasPosition(size) ? vecPattrenPosition[static_cast<std::size_t>(size)] : Vector2{};
}

std::shared_ptr<Texture2D> TattooCreator::BlendPattern(PatternPosition posMode,
                                                       std::int32_t paternX, std::int32_t paternY) {
    newBlend.reset();
    if (!texBase) {
        HelpErrorFunction();
        return nullptr;
    }
    newBlend = std::make_shared<Texture2D>(texBase->Duplicate());
    const TattooItem& item = Record();
    if (NamesATattoo(item)) {
        // Size 0 uses the halved sheet. Any other size picks the full one here, but only size 1
        // gets past the check below.
        const std::shared_ptr<Texture2D>& sheet = item.size != 0 ? texPattern : texPatternHalf;
        if (!HasPosition(item.size)) {
            Debug::LogError("TattooCreator: tattoo '" + item.idTatto + "' has size " +
                            std::to_string(item.size) +
                            ", which has no place on the skin; showing the plain skin");
        } else if (!sheet) {
            HelpErrorFunction();
        } else {
            const Vector2 at = getPatternPosition(posMode);
            const auto count = static_cast<std::size_t>(newBlend->width() * newBlend->height());
            BlendTattooCell(
                {{newBlend->data(), count}, newBlend->width(), newBlend->height()},
                {{sheet->data(), static_cast<std::size_t>(sheet->width() * sheet->height())},
                 sheet->width(),
                 sheet->height()},
                {paternX, paternY, static_cast<int>(at.x), static_cast<int>(at.y), currentColor,
                 posMode});
        }
    }
    // Reached with or without a blended tattoo, so the plain skin is applied as well.
    newBlend->Apply(false);
    return newBlend;
}
