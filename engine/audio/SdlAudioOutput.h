#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioRing.h"
#include "engine/audio/SampleClock.h"

namespace uf {

// Plays the mix on the default SDL audio device. The mixer stays on the game thread: Update
// mixes just enough to keep the device about two device buffers plus one game frame ahead and
// hands it over through a lock-free ring; the device callback only copies out of the ring (or
// plays silence and counts an underrun when the game has stalled). Mixer time therefore follows
// the device's clock, not the frame timer.
// Without a device (headless machines, CI) Open fails with a reason, and Update then moves the
// mixer on like the null output so the game's view of playing sounds stays right.
class SdlAudioOutput : public AudioOutput {
public:
    explicit SdlAudioOutput(AudioMixer& mixer);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Open();
    void Close();
    void Update(double realSeconds) override;

    bool IsOpen() const { return device_ != 0; }
    const std::string& Error() const { return error_; }
    std::uint64_t Underruns() const { return underruns_.load(std::memory_order_relaxed); }

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Fill(std::size_t frames);

    AudioMixer& mixer_;
    SampleClock clock_;
    AudioRing ring_;
    std::vector<float> buffer_;
    std::uint32_t device_ = 0;
    int deviceFrames_ = 0;
    bool started_ = false;
    std::string error_;
    std::atomic<std::uint64_t> underruns_{0};
};

}  // namespace uf
