#pragma once

// The rule by which a marked interface element keeps GlobalVariables::clickedOnGUI: raised when
// a pointer goes down on it or a drag on it begins, lowered when a drag on it ends or the pointer
// is lifted while no drag is in progress. A release that ends a drag leaves the lowering to the
// end of the drag; if that drag belongs to another handler (a list around the element), the flag
// is lowered once the pointer is no longer held.
class GuiPressFlag {
public:
    void PointerDown() { Raise(); }
    void PointerUp(bool dragging);
    void BeginDrag() { Raise(); }
    void EndDrag() { Lower(); }
    // Once a frame, with whether the pointer is still held.
    void Update(bool pointerHeld);
    // The element goes away: a flag it raised must not stay raised.
    void Release();

private:
    void Raise();
    void Lower();

    bool holding_ = false;
    bool waitingForRelease_ = false;
};
