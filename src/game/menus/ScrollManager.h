#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

class GameObject;
class Transform;

// Builds the scene's item lists by cloning a template button per entry. In the main menu: the
// saved-designs gallery, one clone of "RefBtn" per design, newest first.
class ScrollManager : public Behaviour {
public:
    // The gallery's content area; it holds the inactive template "RefBtn".
    ObjectRef<Transform> refToLoadScroll;
    // Shown while the gallery has no design.
    ObjectRef<GameObject> emptyLoadScroll;

    // Rebuilds the gallery from Parser::listSaveItem, newest design first; the index itself is
    // never reordered.
    void RefreshLoadScroll();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<ScrollManager>& r);
};
