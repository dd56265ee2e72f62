#pragma once
#include <cstdint>
#include <vector>

namespace uf {

template <class T>
class Roster;

// A component's place in the render system's list of its kind, so leaving the list costs O(1)
// even with thousands of objects.
class RosterSlot {
public:
    bool listed() const { return index_ >= 0; }

private:
    template <class T>
    friend class Roster;
    std::ptrdiff_t index_ = -1;
};

// The enabled components of one kind the renderer gathers each frame. Components join in
// OnEnable and leave in OnDisable; the order is not meaningful (see First for a stable choice).
template <class T>
class Roster {
public:
    void Add(T* item) {
        RosterSlot& slot = item->rosterSlot();
        if (slot.listed()) return;
        slot.index_ = static_cast<std::ptrdiff_t>(items_.size());
        items_.push_back(item);
    }
    void Remove(T* item) {
        RosterSlot& slot = item->rosterSlot();
        if (!slot.listed()) return;
        T* last = items_.back();
        items_[static_cast<std::size_t>(slot.index_)] = last;
        last->rosterSlot().index_ = slot.index_;
        items_.pop_back();
        slot.index_ = -1;
    }
    const std::vector<T*>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }

    // The earliest created item that passes `accept` (nullptr when none): stable whatever order
    // the items joined in.
    template <class Pred>
    T* First(Pred accept) const {
        T* best = nullptr;
        for (T* item : items_)
            if (accept(*item) && (!best || item->GetInstanceID() < best->GetInstanceID())) best = item;
        return best;
    }

private:
    std::vector<T*> items_;
};

}  // namespace uf
