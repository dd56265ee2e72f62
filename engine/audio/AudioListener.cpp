#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(AudioListener, Behaviour) {}

// Also on destruction: an engine being torn down deletes objects without OnDisable.
AudioListener::~AudioListener() {
    if (AudioSystem* system = AudioSystem::Find()) system->DetachListener(this);
}

void AudioListener::OnEnable() {
    if (AudioSystem* system = AudioSystem::Find()) system->AttachListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* system = AudioSystem::Find()) system->DetachListener(this);
}

}  // namespace uf
