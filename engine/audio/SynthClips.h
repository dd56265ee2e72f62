#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace uf {

// The game's sounds made in code: each name has a fixed recipe and seed, so every generation is
// identical bit for bit. Get builds a clip the first time it is asked for and then hands out the
// same shared clip; Generate always builds a new one. Main thread only.
class SynthClips {
public:
    // "gunshot_pistol", "gunshot_rifle", "gunshot_shotgun", "empty_click", "reload",
    // "knife_swing", "explosion", "zombie_groan", "zombie_scream", "dog_bark", "bite",
    // "footstep", "ui_click", "purchase", "music_menu" (loop), "ambience_level" (loop).
    static const std::vector<std::string>& Names();
    static bool Has(std::string_view name);
    // A fresh clip, or nullptr for an unknown name.
    static std::shared_ptr<const AudioClip> Generate(std::string_view name);

    // The cached clip, or nullptr for an unknown name.
    std::shared_ptr<const AudioClip> Get(std::string_view name);

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;
};

}  // namespace uf
