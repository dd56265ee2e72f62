#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace uf {

class Animation;
class GameObject;

// What the player sees of a weapon in hand: the weapon's own model and the arms holding it, each
// with its clip player. A weapon's motion (fire, reload, a knife's swing) plays on all of them at
// once, so the hands stay on the gun. The clip players are found once and kept until the object
// tree changes: a gun fires many times a second.
class ViewModel {
public:
    // Plays `clip` from its start on every clip player under `weapon` that has a clip of that
    // name, except `played` (already started by the caller).
    void PlayClip(const GameObject& weapon, const std::string& clip, const Animation* played = nullptr);
    // The same, every clip stretched or squeezed to last `seconds` (a reload fitted to the gun's
    // reload time, whatever length the model's clip has).
    void PlayClipOver(const GameObject& weapon, const std::string& clip, float seconds);

private:
    const std::vector<Ref<Animation>>& Motions(const GameObject& weapon);

    std::vector<Ref<Animation>> motions_;
    const GameObject* owner_ = nullptr;
    std::uint64_t version_ = 0;
};

}  // namespace uf
