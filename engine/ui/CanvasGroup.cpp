/*
 * Works out the alpha, interactable and raycast state that canvas groups give an object. The
 * groups on one object are first folded together, then joined to the state inherited from its
 * parent. A caller walking down the hierarchy can hand that state on level by level through
 * Combine, while EffectiveFor rebuilds it from the root for a single object.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UiCast.h"

namespace uf {

UF_REGISTER(CanvasGroup, Behaviour) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

void CanvasGroup::FoldInto(UiGroupState& own, bool& restart) const {
    if (!enabled()) return;
    // A NaN alpha would pass through the clamp and spread to everything below, so non-finite
    // values count as 1.
    own.alpha *= std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 1.0f;
    own.interactable = own.interactable && interactable;
    own.blocksRaycasts = own.blocksRaycasts && blocksRaycasts;
    restart = restart || ignoreParentGroups;
}

UiGroupState CanvasGroup::Join(const UiGroupState& inherited, const UiGroupState& own, bool restart) {
    // One enabled group with ignoreParentGroups cuts off inheritance for the whole object:
    // inherited alpha 0.5 and own 0.8 give 0.8 instead of 0.4.
    if (restart) return own;
    return {inherited.alpha * own.alpha, inherited.interactable && own.interactable,
            inherited.blocksRaycasts && own.blocksRaycasts};
}

UiGroupState CanvasGroup::Combine(const UiGroupState& inherited, const GameObject& go) {
    UiGroupState own;
    bool restart = false;
    for (const auto& c : go.Components())  // no list is built: this runs for every widget drawn
        if (const auto* group = UiCast<CanvasGroup>(c.get())) group->FoldInto(own, restart);
    return Join(inherited, own, restart);
}

UiGroupState CanvasGroup::Combine(const UiGroupState& inherited, const CanvasGroup* const* groups, std::size_t count) {
    UiGroupState own;
    bool restart = false;
    for (std::size_t i = 0; i < count; ++i) groups[i]->FoldInto(own, restart);
    return Join(inherited, own, restart);
}

UiGroupState CanvasGroup::EffectiveFor(const GameObject* go) {
    if (!go) return {};
    const Transform* parent = go->transform()->parent();
    return Combine(parent ? EffectiveFor(parent->gameObject()) : UiGroupState{}, *go);
}

}  // namespace uf
