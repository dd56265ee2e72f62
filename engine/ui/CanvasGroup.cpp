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

UiGroupState CanvasGroup::Combine(const UiGroupState& inherited, const GameObject& go) {
    UiGroupState own;
    bool restart = false;
    for (const auto& c : go.Components()) {  // no list is built: this runs for every widget drawn
        const auto* group = UiCast<CanvasGroup>(c.get());
        if (!group || !group->enabled()) continue;
        own.alpha *= std::isfinite(group->alpha) ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f;
        own.interactable = own.interactable && group->interactable;
        own.blocksRaycasts = own.blocksRaycasts && group->blocksRaycasts;
        restart = restart || group->ignoreParentGroups;
    }
    if (restart) return own;
    return {inherited.alpha * own.alpha, inherited.interactable && own.interactable,
            inherited.blocksRaycasts && own.blocksRaycasts};
}

UiGroupState CanvasGroup::EffectiveFor(const GameObject* go) {
    if (!go) return {};
    const Transform* parent = go->transform()->parent();
    return Combine(parent ? EffectiveFor(parent->gameObject()) : UiGroupState{}, *go);
}

}  // namespace uf
