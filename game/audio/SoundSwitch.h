#pragma once
#include <string>

namespace uf {

// The two stored sound switches ("SoundFXTick", "BGTick"; 1 = on, missing = on) as the sound
// controllers read and flip them.
class SoundSwitch {
public:
    // On only when the stored value is exactly 1 (what the tick marks and set-ups test).
    static bool IsOn(const std::string& key);
    // Effects play unless the switch is exactly 0.
    static bool EffectsPlay();
    // 1 becomes 0 and 0 becomes 1, flushed; any other stored value is left as it is.
    static void Flip(const std::string& key);
    // Sounds played at a point (shots, hits, blasts) follow the effects switch: heard only while
    // `effectsOn`.
    static void ApplyToPointSounds(bool effectsOn);
};

}  // namespace uf
