#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "game/audio/AudioData.h"

namespace uf {

// Named clips on an object that survives scene loads; at creation it starts its looping clip.
// The first manager of a run stays; one made later (its scene loaded again) removes its own
// object at the end of that frame.
class MainMenuAudioManager : public Behaviour {
    UF_OBJECT(MainMenuAudioManager)
public:
    std::string MainMenuAudioClip = "Main Menu";  // loops from creation; empty for none
    std::vector<AudioData> audioDatas;
    static Ref<MainMenuAudioManager> Instance;

    void Awake() override;

    // Every entry of that name (exact match), in list order, from the start at a random pitch.
    void PlayAudioClip(const std::string& ClipName);
    // Silences every entry and removes the manager.
    void DestroyAudioManager();
};

}  // namespace uf
