#pragma once
#include <vector>

#include "engine/core/TransformWatcher.h"

namespace uf {

// Hears that the transform of a collider or body may have moved and puts the item on its world's
// list of those to look at, once until it is taken off (see PhysicsWorld's syncs): so a query
// looks only at what moved since the last one, not at every transform in the world.
template <class Item>
class MoveWatch : public TransformWatcher {
public:
    explicit MoveWatch(Item& item) : item_(item) {}
    ~MoveWatch() override { Leave(); }

    Item& item() const { return item_; }
    // The list it goes on when it hears of a move (null: none); leaves the one it was on.
    void UseList(std::vector<MoveWatch*>* list) {
        if (list == list_) return;
        Leave();
        list_ = list;
    }
    // Taken off its list by the world, which looks at the item now.
    void Heard() { queued_ = false; }

    void TransformMoved() override {
        if (queued_ || !list_) return;
        queued_ = true;
        list_->push_back(this);
    }

private:
    void Leave() {
        if (queued_ && list_) std::erase(*list_, this);
        queued_ = false;
    }

    Item& item_;
    std::vector<MoveWatch*>* list_ = nullptr;
    bool queued_ = false;
};

}  // namespace uf
