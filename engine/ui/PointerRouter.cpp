/*
 * Keeps one record per pointer and turns positions into handler calls through EventDispatch. Down,
 * Move, Up and Hover advance the record, ask the raycaster what lies under the point, and then
 * update hover, press and drag state around the calls. Records hold their objects as Refs, and
 * Snapshot copies them out as raw pointers, so a handler sees the state as it was when its
 * snapshot was taken. Move and Up do nothing without an earlier Down, while Hover creates a record
 * by itself.
 */
#include "engine/ui/PointerRouter.h"

#include <glm/geometric.hpp>

#include "engine/ui/EventDispatch.h"
#include "engine/ui/PointerHandlers.h"

namespace uf {

PointerRouter::Pointer& PointerRouter::Get(PointerKey key, glm::vec2 position) {
    // A new record starts at the given position, so its first delta is zero rather than a jump
    // from the origin.
    auto [it, fresh] = pointers_.try_emplace(key);
    if (fresh) {
        it->second.data.pointerId = key.id;
        it->second.data.position = position;
    }
    return it->second;
}

void PointerRouter::Advance(Pointer& p, glm::vec2 position) {
    // Must come before the position is overwritten: going from (10, 10) to (14, 9) gives (4, -1).
    p.data.delta = position - p.data.position;
    p.data.position = position;
}

PointerEventData PointerRouter::Snapshot(const Pointer& p) {
    PointerEventData d = p.data;
    d.pointerPress = p.press.get();
    d.rawPointerPress = p.rawPress.get();
    d.pointerDrag = p.drag.get();
    d.pointerEnter = p.enter.get();
    return d;
}

// Exits from the old widget and its ancestors, enters to the new one and its ancestors, both
// stopping below the ancestor they share (which the pointer never left).
void PointerRouter::SetEnter(Pointer& p, GameObject* widget) {
    GameObject* old = p.enter.get();
    if (old == widget) return;
    // Moving from a button's label to its icon, both directly under the button, exits the label
    // and enters the icon; the button hears nothing.
    const Transform* common = nullptr;
    if (old && widget)
        for (const Transform* t = old->transform(); t && !common; t = t->parent())
            if (widget->transform()->IsChildOf(t)) common = t;
    const PointerEventData leaving = Snapshot(p);
    for (Transform* t = old ? old->transform() : nullptr; t && t != common; t = t->parent())
        EventDispatch::Execute<IPointerExitHandler>(t->gameObject(),
                                                    [&](IPointerExitHandler& h) { h.OnPointerExit(leaving); });
    // Changed between the two rounds, so exit handlers still see the old widget as pointerEnter
    // and enter handlers see the new one.
    p.enter = widget;
    const PointerEventData entering = Snapshot(p);
    for (Transform* t = widget ? widget->transform() : nullptr; t && t != common; t = t->parent())
        EventDispatch::Execute<IPointerEnterHandler>(t->gameObject(),
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(entering); });
}

void PointerRouter::Down(PointerKey key, glm::vec2 position) {
    // Cancelled so that it cannot click, with hover kept so that the record and its entered widget
    // carry over to the new press.
    if (IsDown(key)) Up(key, position, true, true);  // a press nobody lifted: let it go first
    Pointer& p = Get(key, position);
    Advance(p, position);
    GameObject* hit = raycast_(position);
    p.down = true;
    p.data.pressPosition = position;
    p.data.eligibleForClick = true;
    p.data.dragging = false;
    p.data.useDragThreshold = true;
    SetEnter(p, hit);
    p.rawPress = hit;
    const PointerEventData d = Snapshot(p);
    GameObject* press =
        EventDispatch::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a down handler the press falls to the nearest click handler, so a widget that only
    // listens for clicks can still be pressed.
    p.press = press ? press : EventDispatch::HandlerObject<IPointerClickHandler>(hit);
    p.drag = EventDispatch::HandlerObject<IDragHandler>(hit);
    if (GameObject* drag = p.drag.get()) {
        PointerEventData init = Snapshot(p);
        EventDispatch::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(init); });
        // Handlers were given a copy to edit, and this flag is the one change carried back into
        // the record.
        p.data.useDragThreshold = init.useDragThreshold;
    }
}

void PointerRouter::ProcessDrag(Pointer& p) {
    GameObject* drag = p.drag.get();
    if (!drag || p.data.delta == glm::vec2(0.0f)) return;
    if (!p.data.dragging) {
        // Measured from the press, so small moves add up. At the default threshold of 10, an
        // offset of (6, 7) is about 9.2 pixels and waits, while (6, 8) is exactly 10 and starts
        // the drag.
        if (p.data.useDragThreshold && glm::distance(p.data.position, p.data.pressPosition) < dragThreshold) return;
        const PointerEventData d = Snapshot(p);
        EventDispatch::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the begin call, so OnBeginDrag still sees dragging as false and OnDrag sees it
        // as true.
        p.data.dragging = true;
    }
    // An object holding both press and drag keeps the press and can still click on release.
    // Otherwise press becomes null here, so later moves send no second up.
    if (GameObject* press = p.press.get(); press != drag) {
        // The drag takes the pointer over: the press is let go without a click.
        const PointerEventData d = Snapshot(p);
        if (press) EventDispatch::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        p.data.eligibleForClick = false;
        p.press = nullptr;
        p.rawPress = nullptr;
    }
    const PointerEventData d = Snapshot(p);
    EventDispatch::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void PointerRouter::Move(PointerKey key, glm::vec2 position) {
    auto it = pointers_.find(key);
    if (it == pointers_.end() || !it->second.down) return;
    Pointer& p = it->second;
    Advance(p, position);
    // Hover is brought up to date first, so drag handlers see the widget now under the pointer.
    SetEnter(p, raycast_(position));
    ProcessDrag(p);
}

void PointerRouter::Up(PointerKey key, glm::vec2 position, bool canceled, bool keepHover) {
    auto it = pointers_.find(key);
    if (it == pointers_.end() || !it->second.down) return;
    Pointer& p = it->second;
    Advance(p, position);
    GameObject* hit = raycast_(position);
    // Taken before the record is cleared: up, click and end of drag share it and still see the
    // press and drag objects.
    const PointerEventData d = Snapshot(p);
    GameObject* press = p.press.get();
    if (press) EventDispatch::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // The search climbs from the widget under the release point, so pressing a button's label and
    // releasing on its icon still clicks the button.
    if (!canceled && press && p.data.eligibleForClick &&
        EventDispatch::HandlerObject<IPointerClickHandler>(hit) == press)
        EventDispatch::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = p.drag.get(); drag && p.data.dragging)
        EventDispatch::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    p.down = false;
    p.press = p.rawPress = p.drag = nullptr;
    p.data.dragging = false;
    p.data.eligibleForClick = false;
    SetEnter(p, keepHover ? hit : nullptr);
    // Erased last, because p refers to this map entry.
    if (!keepHover) pointers_.erase(it);
}

void PointerRouter::Hover(PointerKey key, glm::vec2 position) {
    // A pressed pointer is treated as moving, so its drag goes on.
    if (IsDown(key)) return Move(key, position);
    Pointer& p = Get(key, position);
    Advance(p, position);
    SetEnter(p, raycast_(position));
}

bool PointerRouter::IsDown(PointerKey key) const {
    auto it = pointers_.find(key);
    return it != pointers_.end() && it->second.down;
}

std::optional<PointerEventData> PointerRouter::Find(PointerKey key) const {
    auto it = pointers_.find(key);
    if (it == pointers_.end()) return std::nullopt;
    // The copy does not follow later events, so ask again rather than keep it.
    return Snapshot(it->second);
}

}  // namespace uf
