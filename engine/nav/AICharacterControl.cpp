/*
 * Steers a navigation agent toward a target and passes its speed to an animator. Update does
 * nothing without an agent; otherwise it sends the target's current position and then calls
 * Animate. Both components are looked up on first use and kept.
 */
#include "engine/nav/AICharacterControl.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(AICharacterControl, Behaviour) {
    t.Field("target", &AICharacterControl::target);
    t.Field("speedParameter", &AICharacterControl::speedParameter);
    t.Method("SetTarget", &AICharacterControl::SetTarget);
}

NavMeshAgent* AICharacterControl::agent() const {
    // A miss stores the hierarchy version: after one at version 7, no search is made until the
    // version changes.
    if (!agent_ && agentMissAt_ != HierarchyVersion::Current()) {
        agent_ = GetComponentInChildren<NavMeshAgent>();
        agentMissAt_ = agent_ ? 0 : HierarchyVersion::Current();
    }
    return agent_.get();
}

void AICharacterControl::Update() {
    NavMeshAgent* walker = agent();
    if (!walker) return;
    if (target) walker->SetDestination(target->position());
    Animate(*walker);
}

void AICharacterControl::Animate(const NavMeshAgent& walker) {
    if (speedParameter.empty()) return;
    if (!animator_ && animatorMissAt_ != HierarchyVersion::Current()) {
        animator_ = GetComponentInChildren<Animator>();
        animatorMissAt_ = animator_ ? 0 : HierarchyVersion::Current();
    }
    if (!animator_) return;
    // The type is checked too, so a parameter of the same name but another type is passed over.
    for (const AnimatorParameter& p : animator_->parameters)
        if (p.name == speedParameter && p.type == AnimatorParameterType::Float) {
            const glm::vec3 v = walker.velocity();
            // Height is left out: a velocity of (3, 5, 4) gives 5.
            animator_->SetFloat(speedParameter, glm::length(glm::vec2(v.x, v.z)));
            return;
        }
}

}  // namespace uf
