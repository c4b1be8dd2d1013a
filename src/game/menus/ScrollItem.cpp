#include "game/menus/ScrollItem.h"

#include "platform/scene/FieldVisitor.h"

void ScrollItem::Fields(FieldVisitor&) {}

void ScrollItem::RegisterMethods(MethodRegistry<ScrollItem>& r) {
    r.Method("LoadSavedDesign", &ScrollItem::LoadSavedDesign);
    r.Method("AskDeleteSavedDesign", &ScrollItem::AskDeleteSavedDesign);
    r.Method("DeleteSavedDesign", &ScrollItem::DeleteSavedDesign);
}
