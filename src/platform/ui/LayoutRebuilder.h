#pragma once

class RectTransform;

// The layout pass over one tree of rectangles (see ILayoutController). It also re-places every
// rectangle from its anchors, so parents' new sizes reach the children.
class LayoutRebuilder {
public:
    static void Rebuild(RectTransform& root);
};
