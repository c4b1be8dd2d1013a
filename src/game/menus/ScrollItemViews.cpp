// How a card draws its record: the live bottle, ring or stone, or the picture.

#include "game/menus/ScrollItem.h"

#include "game/core/CirkonItem.h"
#include "game/core/GlobalVariables.h"
#include "game/core/JewelItem.h"
#include "game/core/LakItem.h"
#include "game/core/PaternItem.h"
#include "game/core/SC.h"
#include "game/core/StencilItem.h"
#include "game/core/StikerItem.h"
#include "game/core/TattooItem.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ScrollManager.h"
#include "game/storage/InvariantNumber.h"
#include "game/storage/Parser.h"
#include "platform/io/Resources.h"
#include "platform/log/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/ResourceMaterials.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

namespace {

constexpr std::string_view kBaseColor = "_BaseColor";

// Follows path down from root and gives the renderer found there. A null root, a path that leads
// nowhere and an object without a renderer all end in null, so a setter can look up its parts
// first and test them afterwards.
Renderer* PartRenderer(const Transform* root, std::string_view path) {
    const Transform* node = root != nullptr ? root->Find(path) : nullptr;
    return node != nullptr ? node->gameObject().GetComponent<Renderer>() : nullptr;
}

// Does nothing for a null renderer or for one whose object has no mesh filter. A null mesh is
// still stored, so a failed LibraryMesh lookup empties the part rather than leaving the previous
// shape on it.
void SetMesh(Renderer* renderer, std::shared_ptr<Mesh> mesh) {
    if (auto* filter = renderer ? renderer->gameObject().GetComponent<MeshFilter>() : nullptr) {
        filter->sharedMesh = std::move(mesh);
    }
}

// The mesh of the library child named name; null (logged) when there is none.
std::shared_ptr<Mesh> LibraryMesh(const ObjectRef<GameObject>& library,
                                  const std::optional<std::string>& name) {
    // An unset library, a record without a mesh name and a name with no matching child all leave
    // child null, and so reach the single warning below.
    const Transform* child = library && name ? library->transform().Find(*name) : nullptr;
    const MeshFilter* filter =
        child != nullptr ? child->gameObject().GetComponent<MeshFilter>() : nullptr;
    if (filter == nullptr || !filter->sharedMesh) {
        Debug::LogWarning("ScrollItem: no library mesh '" + name.value_or("") + "'");
        return nullptr;
    }
    // The part shares this mesh with the library; changing its data would alter the other cards
    // that show it.
    return filter->sharedMesh;
}

const ScrollManager* Lists() {
    return SC::scrollManger.get();
}

Image* ImageAt(const GameObject* view, std::string_view path) {
    const Transform* node = view != nullptr ? view->transform().Find(path) : nullptr;
    return node != nullptr ? node->gameObject().GetComponent<Image>() : nullptr;
}

// Sprite number index of a list, or no sprite (logged) outside it.
void ShowCell(Image* image, const std::vector<Sprite>* sprites, std::optional<std::size_t> index,
              std::string_view what) {
    if (image == nullptr) {
        return;
    }
    // Without a cell the old picture is removed, so the card does not go on showing the cell of
    // another record. A null list is reported as a list of 0.
    if (sprites == nullptr || !index) {
        image->sprite.reset();
        Debug::LogWarning("ScrollItem: the " + std::string(what) + " cell is outside its list of " +
                          std::to_string(sprites != nullptr ? sprites->size() : 0));
        return;
    }
    // The index is not compared with the list here: it must come from a cell function that was
    // given this list's size.
    image->sprite = (*sprites)[*index];
}

} // namespace

// The record is stored before the checks, so the card keeps it even when the bottle cannot be
// drawn. The model is the view's first child, and its polish, glass and cap are looked up by name;
// a missing part is skipped without stopping the others.
void ScrollItem::SetLakItem(std::shared_ptr<LakItem> lak) {
    ClearScrollItem();
    currentLak = std::move(lak);
    const GameObject* view = ShowView("Lak");
    if (view == nullptr || !currentLak || view->transform().childCount() == 0) {
        return;
    }
    const Transform* model = view->transform().GetChild(0);
    Renderer* polish = PartRenderer(model, "AmberlynLak");
    Renderer* glass = PartRenderer(model, "AmberlynStaklo");
    Renderer* cap = PartRenderer(model, "poklopac");
    // A missing type or mesh name becomes an empty string, which still goes through the lookups
    // below.
    const std::string type = currentLak->type.value_or("");
    const std::string key = currentLak->meshBocica.value_or("");
    if (polish != nullptr) {
        // Type "regular" loads "Material/Lak_regular". The shared material goes on first because
        // the record's colour is written to the material read back afterwards; the other order
        // would replace the coloured one.
        polish->SetSharedMaterial(Resources::Load<Material>("Material/Lak_" + type));
        if (const std::shared_ptr<Material> own = polish->material()) {
            own->SetColor(kBaseColor, currentLak->mainColor);
        }
        SetMesh(polish, Parser::GetMeshLak(key));
    }
    SetMesh(glass, Parser::GetMeshStaklo(key));
    if (cap != nullptr) {
        // Type "regular" has its own cap material; any other value, a missing type included, gets
        // the glitter one.
        cap->SetSharedMaterial(Resources::Load<Material>(type == "regular"
                                                             ? "Material/juniperpoklopac_regular_11"
                                                             : "Material/juniperpoklopac_glitter"));
        // The cap mesh is chosen by number: the text "3" asks for 3, while missing text or text
        // that ParseInt cannot read asks for 0.
        const std::optional<std::int32_t> number =
            InvariantNumber::ParseInt(currentLak->meshPoklopac.value_or(""));
        SetMesh(cap, Parser::getMeshPoklopca(number.value_or(0)));
    }
}

// Draws the ring body and at most one stone. The scroll manager is required as well as the record,
// because both meshes come from its libraries; without it the view stays as ShowView left it.
void ScrollItem::SetRing(std::shared_ptr<JewelItem> ring) {
    ClearScrollItem();
    currentRing = std::move(ring);
    const GameObject* view = ShowView("Ring");
    const Transform* instance = view != nullptr ? view->transform().Find("RingInstanca") : nullptr;
    if (instance == nullptr || !currentRing || Lists() == nullptr) {
        return;
    }
    if (Renderer* body = PartRenderer(instance, "RingWithStone")) {
        std::vector<std::shared_ptr<Material>> materials;
        // Slots 0, 1 and 2 follow the order of the three names. A missing name still pushes an
        // entry, so the later materials keep their slots.
        for (const auto* name : {&currentRing->materialDragulj0, &currentRing->materialDragulj1,
                                 &currentRing->materialDragulj2}) {
            materials.push_back(Resources::Load<Material>("Material/" + name->value_or("")));
        }
        SetMesh(body, LibraryMesh(Lists()->ringsMesh, currentRing->mesh));
        body->materials = std::move(materials);
    }
    Renderer* stone = PartRenderer(instance, "Rhinestone");
    if (stone == nullptr) {
        return;
    }
    // The first entry alone decides the stone: an empty list or a null front entry switches the
    // renderer off. With two stones on record, the second is not drawn.
    const bool hasStone = !currentRing->listCirkon.empty() && currentRing->listCirkon.front();
    // Written both ways, so a stone switched off for one ring comes back for the next.
    stone->SetEnabled(hasStone);
    if (hasStone) {
        const CirkonItem& first = *currentRing->listCirkon.front();
        SetMesh(stone, LibraryMesh(Lists()->rhinstoneMesh, first.mesh));
        if (const std::shared_ptr<Material> own = stone->material()) {
            own->SetColor(kBaseColor, first.baseColor);
        }
    }
}

// Takes its mesh and colour the way the ring's stone does. A missing view travels through
// PartRenderer as a null root, so the one test of stone covers the view, the path and the
// renderer.
void ScrollItem::SetRhinestone(std::shared_ptr<CirkonItem> cirkon) {
    ClearScrollItem();
    currentCirkon = std::move(cirkon);
    const GameObject* view = ShowView("Rhinestone");
    Renderer* stone = PartRenderer(view != nullptr ? &view->transform() : nullptr,
                                   "RhinestonesInstanca/Rhinestone");
    if (stone == nullptr || !currentCirkon || Lists() == nullptr) {
        return;
    }
    SetMesh(stone, LibraryMesh(Lists()->rhinstoneMesh, currentCirkon->mesh));
    if (const std::shared_ptr<Material> own = stone->material()) {
        own->SetColor(kBaseColor, currentCirkon->baseColor);
    }
}

void ScrollItem::SetSticker(std::shared_ptr<StikerItem> sticker) {
    ClearScrollItem();
    currentSticker = std::move(sticker);
    const GameObject* view = ShowView("Sticker");
    if (view == nullptr || !currentSticker || view->transform().childCount() == 0) {
        return;
    }
    // The picture sits on the view's first child; if that has no Image, ShowCell returns without a
    // warning.
    Image* image = view->transform().GetChild(0)->gameObject().GetComponent<Image>();
    const MenuManager* menu = SC::menuManager.get();
    // With no menu manager the list is null and its size 0, so ShowCell clears the picture and
    // logs a list of 0.
    const std::vector<Sprite>* sprites = menu != nullptr ? &menu->listOfStickers : nullptr;
    ShowCell(image, sprites,
             StickerCell(currentSticker->texOffsetX, currentSticker->texOffsetY,
                         sprites != nullptr ? sprites->size() : 0),
             "sticker");
}

void ScrollItem::SetPattern(std::shared_ptr<PaternItem> patern) {
    ClearScrollItem();
    currentPattern = std::move(patern);
    Image* image = ImageAt(ShowView("Pattern"), "Mask/Image");
    if (image == nullptr || !currentPattern) {
        return;
    }
    const MenuManager* menu = SC::menuManager.get();
    const std::vector<Sprite>* sprites = menu != nullptr ? &menu->listOfPatterns : nullptr;
    // The pattern cells are listed column by column, unlike the stickers.
    ShowCell(image, sprites,
             PatternCell(currentPattern->texOffsetX, currentPattern->texOffsetY,
                         sprites != nullptr ? sprites->size() : 0),
             "pattern");
    // The tint is written whether or not a cell was found.
    image->color = currentPattern->mainColor;
}

void ScrollItem::SetTattoo(std::shared_ptr<TattooItem> tattoo) {
    ClearScrollItem();
    currentTattoo = std::move(tattoo);
    Image* image = ImageAt(ShowView("Tattoo"), "Mask/Image");
    if (image == nullptr || !currentTattoo) {
        return;
    }
    // "patern_" is the catalogue's no-tattoo entry: an empty card.
    if (currentTattoo->idTatto == "patern_") {
        // Zero alpha hides the picture; the sprite itself is left as it was. The path for a real
        // tattoo writes the colour too, so a reused card does not stay hidden.
        image->color = Color{1.0f, 1.0f, 1.0f, 0.0f};
        return;
    }
    // The thumbnail is found by name: the prefix, the X offset, an underscore, then the Y offset.
    // Swapping the two would pick another sprite or none.
    image->sprite = GlobalVariables::GetSpriteByNameFromResources(
        "PatrenThumb_" + std::to_string(currentTattoo->texOffsetX) + "_" +
            std::to_string(currentTattoo->texOffsetY),
        "Texture/PatrenThumb");
    image->color = Color::black();
}

void ScrollItem::SetStencil(std::shared_ptr<StencilItem> stencil) {
    ClearScrollItem();
    currentStencil = std::move(stencil);
    Image* image = ImageAt(ShowView("Stencil"), "Mask/Image");
    if (image == nullptr || !currentStencil) {
        return;
    }
    // A record without an id asks for a sprite literally named "null". The colour below is applied
    // whatever the lookup returns.
    image->sprite = GlobalVariables::GetSpriteByNameFromResources(
        currentStencil->idStencil.value_or("null"), "Texture/PatternStencil");
    image->color = currentStencil->mainColor;
}
