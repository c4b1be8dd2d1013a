#include "game/menus/ScrollManager.h"

#include "platform/scene/FieldVisitor.h"
#include "platform/scene/GameObject.h"

void ScrollManager::Fields(FieldVisitor& visitor) {
    visitor.Field("refToLoadScroll", refToLoadScroll);
    visitor.Field("emptyLoadScroll", emptyLoadScroll);
}

void ScrollManager::RegisterMethods(MethodRegistry<ScrollManager>& r) {
    r.Method("RefreshLoadScroll", &ScrollManager::RefreshLoadScroll);
}
