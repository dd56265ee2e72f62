/*
 * Plays a named clip on the Animation components under a weapon, using a cached list that both
 * play methods get from Motions.
 */
#include "kits/fps/ViewModel.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"

namespace uf {

const std::vector<Ref<Animation>>& ViewModel::Motions(const GameObject& weapon) {
    // The weapon's address alone would miss children added or removed since, so the hierarchy
    // version is compared too. One weapon is cached at a time.
    if (owner_ != &weapon || version_ != HierarchyVersion::Current()) {
        motions_.clear();
        for (Animation* motion : weapon.GetComponentsInChildren<Animation>()) motions_.emplace_back(motion);
        owner_ = &weapon;
        version_ = HierarchyVersion::Current();
    }
    return motions_;
}

void ViewModel::PlayClip(const GameObject& weapon, const std::string& clip, const Animation* played) {
    for (const Ref<Animation>& ref : Motions(weapon)) {
        Animation* motion = ref.get();
        // A null reference or a player without this clip is passed over, so the parts may have
        // different clip sets.
        if (motion && motion != played && motion->GetClip(clip)) motion->Play(clip);
    }
}

void ViewModel::PlayClipOver(const GameObject& weapon, const std::string& clip, float seconds) {
    for (const Ref<Animation>& ref : Motions(weapon)) {
        Animation* motion = ref.get();
        if (motion && motion->GetClip(clip)) motion->PlayOver(clip, seconds);
    }
}

}  // namespace uf
