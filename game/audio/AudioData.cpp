/*
 * Registers the fields of AudioData by name; source is read-only there because the manager fills
 * it in at set-up.
 */
#include "game/audio/AudioData.h"

#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(AudioData) {
    t.Field("ClipName", &AudioData::ClipName);
    t.Field("AudioClip", &AudioData::AudioClip);
    t.Field("Volume", &AudioData::Volume);
    t.Field("maxPitch", &AudioData::maxPitch);
    t.Field("minPitch", &AudioData::minPitch);
    t.ReadOnly("source", &AudioData::source);
}

}  // namespace uf
