/*
 * Derives the open or closed state of every mode panel from the current editing mode, then
 * refreshes the sticker controls and handles the item list. The mode is read from GlobalVariables,
 * so a caller must store the new mode there before calling OpenForMode.
 */
#include "game/menus/DesignPanels.h"

#include "game/core/GlobalVariables.h"
#include "game/core/SC.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ScrollManager.h"
#include "platform/scene/FieldVisitor.h"

namespace {

// An empty slot is skipped, so a scene may leave out a panel.
void SetOpen(const ObjectRef<Animator>& animator, bool open) {
    if (Animator* a = animator.get()) {
        a->SetBool("IsOpen", open);
    }
}

} // namespace

void DesignPanels::OpenForMode() {
    using Mode = GlobalEnum::NailMode;
    const Mode mode = GlobalVariables::nailMode;
    SetOpen(skinColorMenu, mode == Mode::SkinColor);
    SetOpen(nailMenu, mode == Mode::NailShape);
    // Brush and stencil share the colouring panel and its bottle, so switching between these two
    // modes moves just the stencil strip.
    const bool coloring = mode == Mode::Brush || mode == Mode::Stencil;
    SetOpen(coloringMenu, coloring);
    SetOpen(coloringBottle, coloring);
    SetOpen(stencilStrip, mode == Mode::Stencil);
    SetOpen(ombreMenu, mode == Mode::Ombre);
    SetOpen(ombreBottle, mode == Mode::Ombre);
    SetOpen(tattooMenu, mode == Mode::Tattoo);
    // The sticker controls depend on the mode as well as the zoom, so they are brought up to date
    // here even though the zoom has not changed.
    if (MenuManager* menu = SC::menuManager.get()) {
        menu->RefreshStickerControls();
    }
    OpenListForMode(mode);
}

// The mode steps open the painting, rhinestone and tattoo lists; the sticker and ring lists
// open with their modes here, and the skin and shape modes have none.
void DesignPanels::OpenListForMode(GlobalEnum::NailMode mode) {
    using Mode = GlobalEnum::NailMode;
    // Without a scroll manager the sticker and ring modes fall through every branch and the list
    // stays as it is.
    ScrollManager* lists = SC::scrollManger.get();
    if (mode == Mode::Sticker && lists != nullptr) {
        lists->RefreshStickers();
    } else if (mode == Mode::Ring && lists != nullptr) {
        lists->RefreshRings();
    } else if (mode == Mode::SkinColor || mode == Mode::NailShape) {
        if (MenuManager* menu = SC::menuManager.get()) {
            menu->CloseScroll();
        }
    }
}

void DesignPanels::Fields(FieldVisitor& visitor) {
    visitor.Field("skinColorMenu", skinColorMenu);
    visitor.Field("nailMenu", nailMenu);
    visitor.Field("coloringMenu", coloringMenu);
    visitor.Field("coloringBottle", coloringBottle);
    visitor.Field("stencilStrip", stencilStrip);
    visitor.Field("ombreMenu", ombreMenu);
    visitor.Field("ombreBottle", ombreBottle);
    visitor.Field("tattooMenu", tattooMenu);
}
