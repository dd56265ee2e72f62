/*
 * Plays hit effects on reused copies of a model. Play finds or makes the model's ring, takes the
 * next copy from it, restyles and places that copy, then starts it. The rings are static and
 * shared by every caller, and hold references that may go dead, which RingOf and Next clear out on
 * the way.
 */
#include "kits/fps/HitEffectPool.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kits/fps/AttachedEffect.h"
#include "kits/fps/EffectSpawner.h"

namespace uf {

// The reference points into rings_, so another RingOf call may leave it dangling; Play uses it up
// at once in Next.
HitEffectPool::Ring& HitEffectPool::RingOf(const ParticleSystem& model) {
    // A ring whose model is gone (its scene unloaded) is dropped before a new model could take
    // its address.
    std::erase_if(rings_, [](const Ring& r) { return !r.model; });
    for (Ring& ring : rings_)
        if (ring.model.get() == &model) return ring;
    Ring& ring = rings_.emplace_back();
    ring.model = &model;
    return ring;
}

AttachedEffect* HitEffectPool::MakeCopy(const ParticleSystem& model) {
    GameObject* go = GameObject::Create(model.name() + " (effect)");
    go->AddComponent<ParticleSystem>();
    auto* copy = go->AddComponent<AttachedEffect>();
    copy->SetEnabled(false);
    return copy;
}

AttachedEffect* HitEffectPool::Next(Ring& ring, const ParticleSystem& model) {
    auto& copies = ring.copies;
    // Copies go with their scene; the ring forgets them as it comes to them.
    if (ring.next >= copies.size()) ring.next = 0;
    while (ring.next < copies.size() && !copies[ring.next]) copies.erase(copies.begin() + ring.next);
    if (ring.next >= copies.size()) ring.next = 0;
    AttachedEffect* oldest = copies.empty() ? nullptr : copies[ring.next].get();
    if (!oldest || (!oldest->idle() && copies.size() < kMaxCopies)) {
        AttachedEffect* made = MakeCopy(model);
        // The new copy goes in just before the oldest, and next then steps back onto the oldest.
        // With A, B and next at a busy A, the ring becomes C, A, B with next at 1, still A.
        copies.insert(copies.begin() + static_cast<std::ptrdiff_t>(ring.next), Ref<AttachedEffect>(made));
        ring.next = (ring.next + 1) % copies.size();
        return made;
    }
    // Reached with an idle copy, or with a busy one when the ring holds kMaxCopies.
    ring.next = (ring.next + 1) % copies.size();
    return oldest;
}

ParticleSystem* HitEffectPool::Play(const ParticleSystem& model, const glm::vec3& position, const glm::quat& rotation,
                                    Transform* attachTo, float seconds) {
    AttachedEffect* copy = Next(RingOf(model), model);
    ParticleSystem* fx = copy->effect();
    if (!fx) return nullptr;
    EffectSpawner::CopyLook(model, *fx);
    // A reused copy may still be at work, so its old particles are dropped before it moves.
    fx->Stop();
    fx->Clear();
    copy->transform()->SetPosition(position);
    copy->transform()->SetRotation(rotation);
    copy->Begin(attachTo, seconds);
    fx->Play();
    return fx;
}

// Counts living references only and changes nothing: dead ones stay until Next meets them.
std::size_t HitEffectPool::CopiesOf(const ParticleSystem& model) {
    for (const Ring& ring : rings_)
        if (ring.model.get() == &model)
            return static_cast<std::size_t>(
                std::count_if(ring.copies.begin(), ring.copies.end(), [](const auto& c) { return c.get(); }));
    return 0;
}

}  // namespace uf
