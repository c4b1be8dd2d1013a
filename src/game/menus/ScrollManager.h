#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/MethodTable.h"
#include "platform/scene/ObjectRef.h"

#include <string>

class GameObject;
class ScrollItem;
class Transform;

// Builds the scene's item lists by cloning a template button per entry. In the design scene:
// one row of cards, cloned from the inactive template refToScrollBtn, for the catalogue items of
// one category; the cards of the category built last stay until another category is built, so
// opening the same list again only scrolls it back to its start. In the main menu: the
// saved-designs gallery, one clone of "RefBtn" per design, newest first.
class ScrollManager : public Behaviour {
public:
    // The list's left edge beside the colouring or ombre panel, and elsewhere; its bottom and
    // its top, and its right edge from the screen's right.
    static constexpr float kLeftBesidePanel = 265.0f;
    static constexpr float kLeft = 105.0f;
    static constexpr float kBottom = 19.0f;
    static constexpr float kRight = -105.0f;
    static constexpr float kTop = 140.0f;
    // In portrait the mode bar runs along the bottom edge (8 from it, 104 high): the list
    // sits that much higher.
    static constexpr float kPortraitLift = 112.0f;

    // Behind the list: while shown, a touch outside the list does not reach the scene.
    ObjectRef<GameObject> backgrounRaycastTarget;
    // The inactive card template; its parent is the list's content.
    ObjectRef<GameObject> refToScrollBtn;
    // Libraries whose children are the rhinestone and the ring meshes, one per mesh name.
    ObjectRef<GameObject> rhinstoneMesh;
    ObjectRef<GameObject> ringsMesh;
    // The category the cards show now; empty until the first build.
    std::string lastRefreshed;
    // The gallery's content area; it holds the inactive template "RefBtn".
    ObjectRef<Transform> refToLoadScroll;
    // Shown while the gallery has no design.
    ObjectRef<GameObject> emptyLoadScroll;

    void RefreshPolishes();
    void RefreshPatterns();
    void RefreshStencil();
    void RefreshRhinestones();
    void RefreshStickers();
    void RefreshRings();
    void RefreshTattoo();

    // The content back to its start, the list placed for the current mode.
    void SetScrollToTop();
    void SetScrollPosition();
    // Removes every active card; the template stays.
    void DestroyOldButtonInScroll();
    // Rebuilds the gallery from Parser::listSaveItem, newest design first; the index itself is
    // never reordered (ScrollManagerGallery.cpp).
    void RefreshLoadScroll();

    void Fields(FieldVisitor& visitor) override;
    static void RegisterMethods(MethodRegistry<ScrollManager>& r);

    struct Category;

protected:
    void Awake() override;

private:
    void Refresh(const Category& category);
    void BuildCards(const Category& category);
};
