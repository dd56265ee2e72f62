/*
 * Turns the contact manifolds of a physics step into enter and exit events by comparing this
 * step's pairs with those of the step before. Update fills the two next lists, looks each pair up
 * in the other step's list, then swaps the lists so the new ones become the reference. Each list
 * pairs an ordered vector with a hash table of places in it, and the two must agree after every
 * change. Forget removes a collider from the reference lists between updates.
 */
#include "engine/physics/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ObjectTag.h"

namespace uf {

namespace {
// Solid contacts count a little before the surfaces meet, as a contact offset does; trigger
// overlaps only once they really overlap.
constexpr float kContactOffset = 0.01f;
}  // namespace

// Orders the two by address, so (a, b) and (b, a) give one key.
ContactTracker::Key ContactTracker::KeyOf(const Collider* a, const Collider* b) {
    return a < b ? Key{a, b} : Key{b, a};
}

std::size_t ContactTracker::PairList::Slot(const Key& key) const {
    const auto low = reinterpret_cast<std::uintptr_t>(key.low), high = reinterpret_cast<std::uintptr_t>(key.high);
    const std::uint64_t h = (low * 0x9E3779B97F4A7C15ull) ^ (high * 0xC2B2AE3D27D4EB4Full);
    // The mask works as a remainder only because the table size is a power of two; Rehash starts
    // at 64 and sizes only double.
    return static_cast<std::size_t>(h ^ (h >> 29)) & (places.size() - 1);
}

bool ContactTracker::PairList::Has(const Key& key) const {
    if (places.empty()) return false;
    // Ends because the table is kept at most half full, so the search must reach an empty place.
    for (std::size_t i = Slot(key);; i = (i + 1) & (places.size() - 1)) {
        const std::uint32_t place = places[i];
        if (place == 0) return false;
        const Touch& t = pairs[place - 1];
        if (KeyOf(t.a, t.b) == key) return true;
    }
}

void ContactTracker::PairList::Rehash() {
    // At most half full, so a look ends soon at an empty place.
    std::size_t size = std::max<std::size_t>(64, places.size());
    while (size < (pairs.size() + 1) * 2) size *= 2;
    places.assign(size, 0);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        std::size_t i = Slot(KeyOf(pairs[p].a, pairs[p].b));
        while (places[i] != 0) i = (i + 1) & (places.size() - 1);
        places[i] = static_cast<std::uint32_t>(p + 1);
    }
}

std::size_t ContactTracker::PairList::Add(Collider* a, Collider* b, bool& added) {
    // The first Add finds a table of size 0, which doubling leaves at 0 and Rehash raises to 64.
    // The 33rd pair needs 66 places, so the table grows to 128.
    if ((pairs.size() + 1) * 2 > places.size()) {
        places.resize(places.size() * 2);
        Rehash();
    }
    const Key key = KeyOf(a, b);
    std::size_t i = Slot(key);
    for (; places[i] != 0; i = (i + 1) & (places.size() - 1)) {
        const std::size_t place = places[i] - 1;
        if (KeyOf(pairs[place].a, pairs[place].b) == key) {
            added = false;
            return place;
        }
    }
    added = true;
    places[i] = static_cast<std::uint32_t>(pairs.size() + 1);
    pairs.push_back({a, b, {}});
    fresh.push_back(false);
    return pairs.size() - 1;
}

void ContactTracker::PairList::Clear() {
    pairs.clear();
    fresh.clear();
    std::fill(places.begin(), places.end(), 0u);
}

// Closes the gaps in place, keeping the order of the remaining pairs. Their positions shift, so
// the table has to be rebuilt afterwards.
void ContactTracker::PairList::EraseWith(const Collider* collider, std::vector<Collider*>* partners) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        Touch& t = pairs[i];
        if (t.a == collider || t.b == collider) {
            if (partners) partners->push_back(t.a == collider ? t.b : t.a);
            continue;
        }
        if (kept != i) {
            pairs[kept] = std::move(t);
            fresh[kept] = fresh[i];
        }
        ++kept;
    }
    pairs.resize(kept);
    fresh.resize(kept);
    Rehash();
}

ContactTracker::Changes ContactTracker::Update(btDispatcher& dispatcher, const Resolve& resolve) {
    PairList& triggers = nextTriggers_;
    PairList& touching = nextTouching_;
    triggers.Clear();
    touching.Clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const ObjectTag* t0 = TagOf(m->getBody0());
        const ObjectTag* t1 = TagOf(m->getBody1());
        if (!t0 || !t1) continue;
        const bool trigger = t0->trigger || t1->trigger;
        // The points of one manifold mostly name the same two colliders: look each up once.
        int index0 = -2, index1 = -2;
        Collider *a = nullptr, *b = nullptr;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            // A gap of 0.005 counts as touching for a solid pair but not as an overlap for a
            // trigger pair.
            if (cp.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            // The starting value -2 is neither a child index nor Bullet's -1 for none, so the
            // first point that counts gets looked up.
            if (cp.m_index0 != index0) a = resolve(m->getBody0(), index0 = cp.m_index0);
            if (cp.m_index1 != index1) b = resolve(m->getBody1(), index1 = cp.m_index1);
            if (!a || !b || a == b) continue;
            bool added = false;
            if (trigger) {
                triggers.Add(a, b, added);
                continue;
            }
            const std::size_t place = touching.Add(a, b, added);
            // Decided once, when the pair is first found; further points and manifolds of the same
            // pair reuse the answer.
            if (added) touching.fresh[place] = !touching_.Has(KeyOf(a, b));
            if (!touching.fresh[place]) continue;  // only a pair that begins to touch reports its points
            Touch& touch = touching.pairs[place];
            // Bullet's normal points from body 1 to body 0.
            const bool flipped = touch.a != a;
            // An earlier manifold may have listed the pair the other way round. A normal of (0, 1,
            // 0) is then stored as (0, -1, 0), so that it still points toward touch.a.
            const glm::vec3 normal = ToGlm(cp.m_normalWorldOnB) * (flipped ? -1.0f : 1.0f);
            const glm::vec3 point = 0.5f * (ToGlm(cp.getPositionWorldOnA()) + ToGlm(cp.getPositionWorldOnB()));
            touch.contacts.push_back({point, normal, touch.a, touch.b, cp.getDistance()});
        }
    }
    Changes changes;
    for (const Touch& t : triggers.pairs)
        if (!triggers_.Has(KeyOf(t.a, t.b))) changes.triggerEnters.push_back(t);
    for (const Touch& t : triggers_.pairs)
        if (!triggers.Has(KeyOf(t.a, t.b))) changes.triggerExits.push_back(t);
    // Moving a touch out takes its contacts but leaves the two collider pointers, which are plain
    // copies, so the list still serves for lookups in the next step.
    for (std::size_t p = 0; p < touching.pairs.size(); ++p)
        if (touching.fresh[p]) changes.collisionEnters.push_back(std::move(touching.pairs[p]));
    // Only after the comparisons above, which need both steps' lists intact.
    std::swap(triggers_, triggers);
    std::swap(touching_, touching);
    return changes;
}

// The erased trigger pairs will not show up as exits in the next Update, so the partners are
// returned for the caller to act on.
std::vector<Collider*> ContactTracker::Forget(const Collider* collider) {
    std::vector<Collider*> partners;
    triggers_.EraseWith(collider, &partners);
    touching_.EraseWith(collider, nullptr);
    return partners;
}

bool ContactTracker::Overlapping(const Collider* a, const Collider* b) const { return triggers_.Has(KeyOf(a, b)); }

}  // namespace uf
