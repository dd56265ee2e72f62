#pragma once

namespace uf {

// The game's synthesized sounds, registered by name with the engine's SynthClips when the
// program starts: "gunshot_pistol", "gunshot_rifle", "gunshot_shotgun", "empty_click",
// "reload", "knife_swing", "explosion", "zombie_groan", "zombie_scream", "dog_bark", "bite",
// "footstep", "ui_click", "purchase", "music_menu" (loop), "ambience_level" (loop).
class SoundRecipes {
public:
    // True once every recipe is registered (it is, before main).
    static bool Registered();
};

}  // namespace uf
