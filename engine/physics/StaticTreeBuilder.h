#pragma once
#include <vector>

struct btDbvtBroadphase;
struct btDbvtProxy;
class btCollisionObject;

namespace uf {

// Puts a large batch of static objects into Bullet's broadphase in one go. Bullet files every new
// object into its tree of moving objects, one insertion at a time, and moves it to the tree of
// fixed ones at the next step (a second insertion); with hundreds of thousands of colliders both
// trees outgrow the caches and each insertion costs more than the one before. Here each static
// object leaves the moving tree as soon as it was added, and `Finish` makes the fixed tree anew
// from all its leaves at once: sorted along a space-filling curve and paired up, so it is
// balanced and its cost grows in step with the number of objects. Pairs need nothing more: Bullet
// paired each object with what was in its trees when it was added, and pairs every moving object
// placed in a batch (a trigger or mesh riding a body, a character controller: all kept awake)
// anew at its first bounds update in the next step, which widens its bounds by the contact
// threshold; so one placed after a fixed object had left the moving tree still meets it (tested).
class StaticTreeBuilder {
public:
    explicit StaticTreeBuilder(btDbvtBroadphase& broadphase) : broadphase_(broadphase) {}
    StaticTreeBuilder(const StaticTreeBuilder&) = delete;
    StaticTreeBuilder& operator=(const StaticTreeBuilder&) = delete;
    ~StaticTreeBuilder() { Finish(); }

    // An object with a static role, just added to the world.
    void Take(btCollisionObject& object);
    void Finish();
    std::size_t taken() const { return taken_.size(); }

private:
    btDbvtBroadphase& broadphase_;
    std::vector<btDbvtProxy*> taken_;
};

}  // namespace uf
