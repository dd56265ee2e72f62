#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/SampleClock.h"
#include "engine/audio/WavWriter.h"

namespace uf {

// Records the mix to a stereo WAV file at the mixer's rate, as much audio per frame as the frame
// really lasted (what a headless run with an audio file option uses). Until Open succeeds, or
// after a write fails, Update still moves the mixer on so the game hears the same time pass.
class WavFileOutput : public AudioOutput {
public:
    explicit WavFileOutput(AudioMixer& mixer) : mixer_(mixer), clock_(mixer.OutputRate()) {}
    ~WavFileOutput() override { Close(); }

    // False, with Error() saying why, when the file cannot be created.
    bool Open(const std::string& path, WavSampleFormat format = WavSampleFormat::Pcm16);
    void Update(double realSeconds) override;
    // Fixes up the header; false when any part of the file failed to write.
    bool Close() { return writer_.Close(); }

    bool IsOpen() const { return writer_.IsOpen(); }
    const std::string& Error() const { return writer_.Error(); }
    std::int64_t FramesWritten() const { return writer_.FramesWritten(); }

private:
    AudioMixer& mixer_;
    SampleClock clock_;
    WavWriter writer_;
    std::vector<float> buffer_;
};

}  // namespace uf
