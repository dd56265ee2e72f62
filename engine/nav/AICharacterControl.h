#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Animator;
class NavMeshAgent;
class Transform;

// Walks a character to a target: every frame (Update) it sends the object's navigation agent
// toward the target's position, when there is a target, and tells the character's animator how
// fast the agent goes, through the float parameter `speedParameter` (m/s, horizontal), when the
// animator on the object or below it has a float parameter of that name.
class AICharacterControl : public Behaviour {
    UF_OBJECT(AICharacterControl)
public:
    Ref<Transform> target;
    std::string speedParameter = "Forward";

    void SetTarget(Transform* newTarget) { target = newTarget; }
    NavMeshAgent* agent() const;

    void Update() override;

private:
    void Animate(const NavMeshAgent& agent);

    // Found below the object once, and looked for again only after the tree changed while absent
    // (a character without an animator would otherwise search its children every frame).
    mutable Ref<NavMeshAgent> agent_;
    mutable std::uint64_t agentMissAt_ = 0;
    Ref<Animator> animator_;
    std::uint64_t animatorMissAt_ = 0;
};

}  // namespace uf
