#pragma once
#include <functional>
#include <unordered_map>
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
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    static Key KeyOf(const Collider* a, const Collider* b);
    // Pairs in the order they were found, with a set for lookups.
    struct PairList {
        std::vector<Touch> pairs;
        std::unordered_map<Key, std::size_t, KeyHash> index;
        Touch& Add(Collider* a, Collider* b);
        bool Has(const Key& key) const { return index.contains(key); }
        void EraseWith(const Collider* collider, std::vector<Collider*>* partners);
    };

    PairList triggers_, touching_;
};

}  // namespace uf
