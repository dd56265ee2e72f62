#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/Collision.h"

class btDispatcher;
class btCollisionObject;

namespace uf {

class Collider;

// Keeps which colliders overlap (trigger pairs) and which touch (solid pairs) from one physics
// step to the next, and turns the changes into events, in the order Bullet found the pairs.
class ContactTracker {
public:
    // The collider a contact belongs to: the object and, for a compound, the child index.
    using Resolve = std::function<Collider*(const btCollisionObject*, int childIndex)>;

    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::vector<ContactPoint> contacts;  // seen from a
    };
    struct Changes {
        std::vector<Touch> triggerEnters, triggerExits, collisionEnters;
    };

    // Reads the contact manifolds after a step.
    Changes Update(btDispatcher& dispatcher, const Resolve& resolve);
    // The collider leaves the world: its pairs end now. Returns its trigger partners.
    std::vector<Collider*> Forget(const Collider* collider);
    bool Overlapping(const Collider* a, const Collider* b) const;

private:
    struct Key {
        const Collider* low;
        const Collider* high;
        bool operator==(const Key&) const = default;
    };
    static Key KeyOf(const Collider* a, const Collider* b);
    // Pairs in the order they were found, with an open-addressed table of their places for
    // lookups. A step finds thousands of touching pairs in a heap of bodies; the lists are kept
    // from step to step so that finding them allocates nothing.
    struct PairList {
        std::vector<Touch> pairs;
        std::vector<bool> fresh;            // per pair: not in the list of the step before
        std::vector<std::uint32_t> places;  // 0: empty, else a place in `pairs` + 1
        // The pair's place, and whether it was added just now.
        std::size_t Add(Collider* a, Collider* b, bool& added);
        bool Has(const Key& key) const;
        void Clear();
        void EraseWith(const Collider* collider, std::vector<Collider*>* partners);

    private:
        std::size_t Slot(const Key& key) const;
        void Rehash();
    };

    PairList triggers_, touching_;          // as of the last step
    PairList nextTriggers_, nextTouching_;  // the lists being found, swapped in when done
};

}  // namespace uf
