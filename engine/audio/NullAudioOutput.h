#pragma once

#include <cstdint>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SampleClock.h"

namespace uf {

// The headless output: time passes for every voice (so one-shots end and IsPlaying stays true
// to the game) but no samples are made.
class NullAudioOutput : public AudioOutput {
public:
    explicit NullAudioOutput(AudioMixer& mixer) : mixer_(mixer), clock_(mixer.OutputRate()) {}

    void Update(double realSeconds) override { mixer_.Advance(clock_.Take(realSeconds)); }
    std::int64_t FramesAdvanced() const { return clock_.Total(); }

private:
    AudioMixer& mixer_;
    SampleClock clock_;
};

}  // namespace uf
