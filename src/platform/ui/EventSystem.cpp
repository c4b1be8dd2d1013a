/*
 * Turns the mouse or the first finger into pointer events for interface objects. Each update lays
 * out the canvases, reads the pointer, finds the topmost element under it, and then handles
 * scrolling, press, release, hovering and dragging. The steps share pointer_, which remembers
 * between frames what is pressed, dragged and hovered, while pressing_ tells whether a press is
 * open. A release or a cancel ends the press, and both clear the same fields, so new state kept
 * per press has to be reset in both.
 */
#include "platform/ui/EventSystem.h"

#include "platform/input/RawInput.h"
#include "platform/scene/FieldVisitor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace {

bool IsHit(const CanvasElement& e, Vector2 point) {
    const Graphic& g = *e.graphic;
    if (!g.raycastTarget || !e.blocksRaycasts || (e.hasClip && !e.clip.Contains(point))) {
        return false;
    }
    // Unrotated elements (nearly all) are tested against their screen rectangle directly.
    const RectTransform* rt = g.rectTransform();
    if (rt == nullptr) {
        return false;
    }
    const Rect r = rt->rect();
    const Vector3 a = e.toWorld.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0));
    const Vector3 b = e.toWorld.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0));
    const Vector3 c = e.toWorld.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0));
    // These are the bottom-left, top-left and bottom-right corners. If the left edge is upright,
    // the bottom edge level and neither is mirrored, they span the exact rectangle, and a point
    // outside it is rejected without calling Raycast. Otherwise Raycast alone decides.
    if (a.x == b.x && a.y == c.y && b.y >= a.y && c.x >= a.x) {
        return Rect::MinMaxRect(a.x, a.y, c.x, b.y).Contains(point) && g.Raycast(point);
    }
    return g.Raycast(point);
}

bool Contains(const std::vector<ObjectRef<GameObject>>& list, const GameObject* go) {
    return std::any_of(list.begin(), list.end(),
                       [go](const ObjectRef<GameObject>& r) { return r.get() == go; });
}

} // namespace

void EventSystem::OnEnable() {
    // A system that is already current stays so; enabling a second one does not displace it.
    if (current() == nullptr) {
        SetCurrent(this);
    }
}

// A press in progress ends without a click, so a switched-off dispatcher leaves nothing pressed.
void EventSystem::OnDisable() {
    CancelPress();
}

void EventSystem::Fields(FieldVisitor& visitor) {
    visitor.Field("pixelDragThreshold", pixelDragThreshold);
}

GameObject* EventSystem::RaycastTopmost(Vector2 screenPoint) {
    std::vector<Canvas*> canvases = Canvas::rootCanvases();
    std::vector<CanvasElement> elements;
    // Canvases and elements are both in draw order, so going backwards meets the one drawn on top
    // first, and the first hit ends the search.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        elements.clear();
        (*it)->CollectElements(elements);
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if (IsHit(*e, screenPoint)) {
                return &e->graphic->gameObject();
            }
        }
    }
    return nullptr;
}

EventSystem::PointerInput EventSystem::ReadPointer() {
    PointerInput in;
    // A touch takes precedence over the mouse, and further fingers are ignored.
    if (RawInput::touchCount() > 0) {
        const Touch& t = RawInput::GetTouch(0);
        in.present = true;
        in.touch = true;
        in.position = t.position;
        in.pressed = t.phase == TouchPhase::Began;
        in.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A touch is held from its first frame, and a cancelled one counts as released.
        in.held = !in.released;
        return in;
    }
    const Vector3 mouse = RawInput::mousePosition();
    in.present = true;
    in.position = Vector2(mouse.x, mouse.y);
    in.pressed = RawInput::GetMouseButtonDown(0);
    in.released = RawInput::GetMouseButtonUp(0);
    in.held = RawInput::GetMouseButton(0);
    return in;
}

// Reads the pointer and casts again instead of using pointer_, so the answer does not wait for the
// next Update.
bool EventSystem::IsPointerOverGameObject() const {
    const PointerInput in = ReadPointer();
    return in.present && RaycastTopmost(in.position) != nullptr;
}

void EventSystem::Update() {
    // Layout comes first so that the hit test sees this frame's rectangles.
    Canvas::ForceUpdateCanvases();
    const PointerInput in = ReadPointer();
    // Must be computed before the old position is overwritten.
    pointer_.delta = in.position - pointer_.position;
    pointer_.position = in.position;
    GameObject* hit = RaycastTopmost(in.position);
    pointer_.scrollDelta = RawInput::mouseScrollDelta();
    if (hit != nullptr && pointer_.scrollDelta != Vector2::zero()) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, pointer_, &IScrollHandler::OnScroll);
    }
    // Press is handled before release, so when both arrive in one frame the press is opened and
    // closed at once and the click is not lost.
    if (in.pressed) {
        ProcessPress(hit);
    }
    // A release with no open press, as after CancelPress, sends nothing. ProcessRelease updates
    // the hovering itself, hence the return.
    if (in.released && pressing_) {
        ProcessRelease(hit, in.touch);
        return;
    }
    if (!in.touch || in.held) {
        HandleExitAndEnter(hit);
    }
    if (pressing_ && in.held) {
        ProcessDrag();
    }
}

void EventSystem::ProcessPress(GameObject* hit) {
    PointerEventData& p = pointer_;
    pressing_ = true;
    p.eligibleForClick = true;
    // A finger may land far from the last known position. Clearing the delta and taking this point
    // as pressPosition keeps that jump from counting as a drag.
    p.delta = Vector2::zero();
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    // Enter is sent before down, which matters for a touch, as it has not hovered over anything
    // beforehand.
    HandleExitAndEnter(hit);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, p, &IPointerDownHandler::OnPointerDown);
    // If nothing handled the press, the click handler is remembered instead, so an object that
    // only handles clicks can still be clicked.
    if (pressed == nullptr) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    }
    p.pointerPress = pressed;
    p.rawPointerPress = hit;
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    // Sent after useDragThreshold is set, so the handler can switch it off for this press.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        p.pointerDrag.get(), p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessRelease(GameObject* hit, bool touch) {
    PointerEventData& p = pointer_;
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), p,
                                              &IPointerUpHandler::OnPointerUp);
    // The pressed object is compared with the click handler found from the release point, not with
    // the element hit. A press on one child of a button and a release on another can therefore
    // still click the button.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    if (p.pointerPress.get() != nullptr && p.pointerPress.get() == clickHandler &&
        p.eligibleForClick) {
        ++p.clickCount;
        ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, p,
                                                     &IPointerClickHandler::OnPointerClick);
    }
    if (p.pointerDrag.get() != nullptr && p.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), p,
                                                &IEndDragHandler::OnEndDrag);
    }
    // Cleared only after the handlers above have run, so they can still read the state of the
    // press.
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    pressing_ = false;
    // A lifted finger is nowhere; the mouse stays over what it is over.
    HandleExitAndEnter(touch ? nullptr : hit);
}

void EventSystem::ProcessDrag() {
    PointerEventData& p = pointer_;
    GameObject* drag = p.pointerDrag.get();
    if (drag == nullptr) {
        return;
    }
    if (!p.dragging) {
        // With a threshold of 10, a move of (6, 8) has length 10 and starts the drag. Once
        // dragging is set the distance is not tested again, so moving back does not end it.
        const float moved = (p.position - p.pressPosition).magnitude();
        if (p.useDragThreshold && moved < float(pixelDragThreshold)) {
            return;
        }
        ExecuteEvents::Execute<IBeginDragHandler>(drag, p, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
    }
    // When the drag belongs to another object, such as a scrolling list around a button, the
    // pressed object gets its up event now and loses the click. If both are the same object, the
    // press stays eligible for a click.
    if (p.pointerPress.get() != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), p,
                                                  &IPointerUpHandler::OnPointerUp);
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    // After the pointer has moved away from the press point, OnDrag is sent each frame, even while
    // the pointer rests.
    if (p.delta != Vector2::zero() || p.position != p.pressPosition) {
        ExecuteEvents::Execute<IDragHandler>(drag, p, &IDragHandler::OnDrag);
    }
}

// Ends the press like a release, but sends no click and leaves everything hovered.
void EventSystem::CancelPress() {
    PointerEventData& p = pointer_;
    if (!pressing_) {
        return;
    }
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), p,
                                              &IPointerUpHandler::OnPointerUp);
    if (p.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), p,
                                                &IEndDragHandler::OnEndDrag);
    }
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
    pressing_ = false;
    HandleExitAndEnter(nullptr);
}

void EventSystem::HandleExitAndEnter(GameObject* newEnter) {
    PointerEventData& p = pointer_;
    GameObject* old = p.pointerEnter.get();
    // If the hovered element was destroyed, old is null while its parents may still be in hovered.
    // An empty list is required too, so those parents still get their exit.
    if (old == newEnter && (newEnter != nullptr || p.hovered.empty())) {
        return;
    }
    // Exit everything hovered that is not a parent of (or) the new element.
    std::vector<GameObject*> newChain;
    // Moving between two children of one panel keeps the panel in both chains, so it gets neither
    // an exit nor a second enter.
    for (GameObject* go = newEnter; go != nullptr; go = go->parentObject()) {
        newChain.push_back(go);
    }
    const auto inNewChain = [&newChain](const GameObject* go) {
        return std::find(newChain.begin(), newChain.end(), go) != newChain.end();
    };
    std::vector<ObjectRef<GameObject>> kept;
    for (const ObjectRef<GameObject>& h : p.hovered) {
        GameObject* go = h.get();
        if (go == nullptr) {
            continue;
        }
        if (inNewChain(go)) {
            kept.push_back(go);
        } else {
            ExecuteEvents::Execute<IPointerExitHandler>(go, p, &IPointerExitHandler::OnPointerExit);
        }
    }
    // Updated after the exit events, so those handlers still see the old pointerEnter, while the
    // enter handlers below see the new one.
    p.hovered = std::move(kept);
    p.pointerEnter = newEnter;
    // Enter events go from the element up to the root.
    for (GameObject* go : newChain) {
        if (!Contains(p.hovered, go)) {
            p.hovered.push_back(go);
            ExecuteEvents::Execute<IPointerEnterHandler>(go, p,
                                                         &IPointerEnterHandler::OnPointerEnter);
        }
    }
}
