#pragma once
#include <cstddef>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiGroupState.h"

namespace uf {

class GameObject;

// Fades and locks a whole branch of widgets: alpha multiplies, interactable and blocksRaycasts
// are and-ed down the hierarchy through nested groups; a group with ignoreParentGroups starts
// afresh. A switched-off group has no effect.
class CanvasGroup : public Behaviour {
    UF_OBJECT(CanvasGroup)
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The state at an object given the state at its parent.
    static UiGroupState Combine(const UiGroupState& inherited, const GameObject& go);
    // The same from the object's groups when they are already known (switched-off ones included).
    static UiGroupState Combine(const UiGroupState& inherited, const CanvasGroup* const* groups, std::size_t count);
    // The state at an object, from every group above it (and on it).
    static UiGroupState EffectiveFor(const GameObject* go);

private:
    // Folds this group, when switched on, into the state of the groups on the same object.
    void FoldInto(UiGroupState& own, bool& restart) const;
    static UiGroupState Join(const UiGroupState& inherited, const UiGroupState& own, bool restart);
};

}  // namespace uf
