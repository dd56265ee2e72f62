/*
 * Declares a test component that turns the pointer callbacks and event-list calls it receives into
 * text lines in one log, so that a test can compare who heard what, and in which order, with a
 * plain list of strings. Most handlers pass straight to Note; the drag preparation step writes no
 * line and only adjusts the event.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"

namespace uf {

// Hears every pointer event and every event-list call it gets, as "Name:What" lines.
class PointerProbe : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
    UF_OBJECT(PointerProbe)
public:
    // Static, so it keeps the order across widgets and outlives the probes; it grows until a test
    // clears it.
    static std::vector<std::string> log;
    static std::vector<std::string> Only(const std::string& what);  // the lines ending in ":what"

    bool immediateDrag = false;
    bool hearsClicks = true;  // a probe can stand in for a widget that only drags

    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override {
        if (hearsClicks) Note("click", e);
    }
    void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        // The event is passed by non-const reference, so this reaches the sender: a move of one
        // unit is then enough to begin a drag.
        if (immediateDrag) e.useDragThreshold = false;
    }
    void OnBeginDrag(const PointerEventData& e) override { Note("begindrag", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("enddrag", e); }

    // Event-list operations.
    void Hit() { log.push_back(name() + ":Hit"); }
    void Flag(bool v) { log.push_back(name() + ":Flag:" + (v ? "true" : "false")); }
    void Amount(float v);
    void Say(const std::string& s) { log.push_back(name() + ":Say:" + s); }

private:
    void Note(const std::string& what, const PointerEventData& e);
};

}  // namespace uf
