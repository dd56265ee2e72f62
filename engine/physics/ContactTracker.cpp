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

std::size_t ContactTracker::KeyHash::operator()(const Key& k) const {
    const auto a = reinterpret_cast<std::uintptr_t>(k.low), b = reinterpret_cast<std::uintptr_t>(k.high);
    return std::hash<std::uintptr_t>()(a * 31 + b);
}

ContactTracker::Key ContactTracker::KeyOf(const Collider* a, const Collider* b) {
    return a < b ? Key{a, b} : Key{b, a};
}

ContactTracker::Touch& ContactTracker::PairList::Add(Collider* a, Collider* b) {
    const auto [it, added] = index.emplace(KeyOf(a, b), pairs.size());
    if (added) pairs.push_back({a, b, {}});
    return pairs[it->second];
}

void ContactTracker::PairList::EraseWith(const Collider* collider, std::vector<Collider*>* partners) {
    std::erase_if(pairs, [&](const Touch& t) {
        if (t.a != collider && t.b != collider) return false;
        if (partners) partners->push_back(t.a == collider ? t.b : t.a);
        return true;
    });
    index.clear();
    for (std::size_t i = 0; i < pairs.size(); ++i) index.emplace(KeyOf(pairs[i].a, pairs[i].b), i);
}

ContactTracker::Changes ContactTracker::Update(btDispatcher& dispatcher, const Resolve& resolve) {
    PairList triggers, touching;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const ObjectTag* t0 = TagOf(m->getBody0());
        const ObjectTag* t1 = TagOf(m->getBody1());
        if (!t0 || !t1) continue;
        const bool trigger = t0->trigger || t1->trigger;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            if (cp.getDistance() > (trigger ? 0.0f : kContactOffset)) continue;
            Collider* a = resolve(m->getBody0(), cp.m_index0);
            Collider* b = resolve(m->getBody1(), cp.m_index1);
            if (!a || !b || a == b) continue;
            if (trigger) {
                triggers.Add(a, b);
                continue;
            }
            Touch& touch = touching.Add(a, b);
            // Bullet's normal points from body 1 to body 0.
            const bool flipped = touch.a != a;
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
    for (const Touch& t : touching.pairs)
        if (!touching_.Has(KeyOf(t.a, t.b))) changes.collisionEnters.push_back(t);
    triggers_ = std::move(triggers);
    touching_ = std::move(touching);
    return changes;
}

std::vector<Collider*> ContactTracker::Forget(const Collider* collider) {
    std::vector<Collider*> partners;
    triggers_.EraseWith(collider, &partners);
    touching_.EraseWith(collider, nullptr);
    return partners;
}

bool ContactTracker::Overlapping(const Collider* a, const Collider* b) const { return triggers_.Has(KeyOf(a, b)); }

}  // namespace uf
