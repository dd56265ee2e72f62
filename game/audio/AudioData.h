#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"

namespace uf {

class AudioSource;

// One named clip of the menu audio manager, with the source the manager makes for it.
struct AudioData {
    UF_RECORD(AudioData)

    std::string ClipName;   // what the clip is played by
    std::string AudioClip;  // the sound
    float Volume = 1.0f;
    // Bounds of the random pitch of each play; 1 unless set, so an entry written without
    // them plays at its own pitch rather than held silent at pitch 0.
    float maxPitch = 1.0f;
    float minPitch = 1.0f;
    Ref<AudioSource> source;  // made at the manager's set-up
};

}  // namespace uf
