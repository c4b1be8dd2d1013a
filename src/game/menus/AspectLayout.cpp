/*
 * Keeps two sets of rectangle placements and switches between them when the screen's aspect
 * changes. Awake records the landscape set from where the targets stand, so it has to run before
 * the first Apply overwrites those values. Update polls the aspect and calls Apply on a change.
 */
#include "game/menus/AspectLayout.h"

#include "game/core/SC.h"
#include "game/menus/ScrollManager.h"
#include "platform/render/Screen.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/RectTransform.h"

RectPlacement RectPlacement::Of(RectTransform& rect) {
    RectPlacement p;
    p.target = &rect;
    p.anchorMin = rect.anchorMin();
    p.anchorMax = rect.anchorMax();
    p.anchoredPosition = rect.anchoredPosition();
    p.sizeDelta = rect.sizeDelta();
    p.pivot = rect.pivot();
    return p;
}

void RectPlacement::ApplyTo(RectTransform& rect) const {
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    // The position goes last, since it is measured from the anchors and pivot set above.
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition(anchoredPosition);
}

void RectPlacement::Fields(FieldVisitor& visitor) {
    visitor.Field("target", target);
    visitor.Field("anchorMin", anchorMin);
    visitor.Field("anchorMax", anchorMax);
    visitor.Field("anchoredPosition", anchoredPosition);
    visitor.Field("sizeDelta", sizeDelta);
    visitor.Field("pivot", pivot);
}

bool AspectLayout::IsPortrait() {
    return Screen::height() > Screen::width();
}

void AspectLayout::Awake() {
    landscape_.clear();
    // Records with an empty target are skipped, so landscape_ can be shorter than portrait and the
    // two must not be matched by index.
    for (const RectPlacement& p : portrait) {
        if (RectTransform* rect = p.target.get()) {
            landscape_.push_back(RectPlacement::Of(*rect));
        }
    }
}

void AspectLayout::Update() {
    const bool wanted = IsPortrait();
    // applied_ starts as None, which equals neither side, so the first frame applies a set even on
    // a landscape screen. A square screen counts as landscape.
    if (applied_ == (wanted ? Applied::Portrait : Applied::Landscape)) {
        return;
    }
    Apply(wanted);
}

void AspectLayout::Apply(bool toPortrait) {
    for (const RectPlacement& p : toPortrait ? portrait : landscape_) {
        if (RectTransform* rect = p.target.get()) {
            p.ApplyTo(*rect);
        }
    }
    applied_ = toPortrait ? Applied::Portrait : Applied::Landscape;
    if (ScrollManager* list = SC::scrollManger.get()) {
        list->SetScrollPosition();
    }
}

void AspectLayout::Fields(FieldVisitor& visitor) {
    visitor.Field("portrait", portrait);
}
