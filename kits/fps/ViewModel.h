#pragma once
#include <string>

namespace uf {

class Animation;
class GameObject;

// What the player sees of a weapon in hand: the weapon's own model and the arms holding it, each
// with its clip player. A weapon's motion (fire, reload, a knife's swing) plays on all of them at
// once, so the hands stay on the gun.
class ViewModel {
public:
    // Plays `clip` from its start on every clip player under `weapon` that has a clip of that
    // name, except `played` (already started by the caller).
    static void PlayClip(const GameObject& weapon, const std::string& clip, const Animation* played = nullptr);
};

}  // namespace uf
