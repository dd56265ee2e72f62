/*
 * Plays the mix on a sound device through a ring buffer. Update mixes ahead on the caller's side
 * and writes to the ring, while SDL's audio thread empties it in Callback. The two sides meet only
 * in the ring and the underrun counter, so the mixer is never touched from the audio thread.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

namespace uf {
namespace {

constexpr std::size_t kRingFrames = 32768;  // well over the lead kept, even at a 1/3 s frame
constexpr int kDeviceBufferFrames = 1024;
constexpr std::size_t kBlockFrames = 1024;

std::string SdlError() {
    const char* text = SDL_GetError();
    return text && *text ? text : "unknown error";
}

}  // namespace

SdlAudioOutput::SdlAudioOutput(AudioMixer& mixer)
    : mixer_(mixer), clock_(mixer.OutputRate()), ring_(kRingFrames), buffer_(2 * kBlockFrames) {}

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open() {
    if (IsOpen()) return true;
    error_.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = "no audio: " + SdlError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer_.OutputRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = kDeviceBufferFrames;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = "cannot open an audio device: " + SdlError();
        // Balances the successful SDL_InitSubSystem above; Close does the same for an opened
        // device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    deviceFrames_ = have.samples > 0 ? have.samples : kDeviceBufferFrames;
    started_ = false;  // stays paused until the first mix is queued, so it starts without a gap
    return true;
}

void SdlAudioOutput::Close() {
    if (!IsOpen()) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Safe to empty only now that the callback, the ring's reader, has ended.
    ring_.Clear();
}

void SdlAudioOutput::Update(double realSeconds) {
    const std::int64_t frameSamples = clock_.Take(realSeconds);
    if (!IsOpen()) {
        // With no device, voices still move on in time, without samples being made.
        mixer_.Advance(frameSamples);
        return;
    }
    // Two device buffers plus this frame's samples: 2 * 1024 + 800 = 2848 frames. With 1000
    // queued, Fill adds 1848, as blocks of 1024 and 824. The callback can only drain the ring
    // meanwhile, so the space counted here stays free.
    const std::size_t lead =
        std::min<std::size_t>(2 * std::size_t(deviceFrames_) + std::size_t(frameSamples), ring_.Capacity());
    const std::size_t queued = ring_.Queued();
    if (queued < lead) Fill(lead - queued);
    if (!started_) {
        SDL_PauseAudioDevice(device_, 0);
        started_ = true;
    }
}

void SdlAudioOutput::Fill(std::size_t frames) {
    while (frames > 0) {
        const std::size_t block = std::min(frames, kBlockFrames);
        mixer_.Mix(buffer_.data(), int(block));
        ring_.Write(buffer_.data(), block);
        frames -= block;
    }
}

void SdlAudioOutput::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const std::size_t frames = std::size_t(bytes) / (2 * sizeof(float));
    float* out = reinterpret_cast<float*>(stream);
    const std::size_t got = output->ring_.Read(out, frames);
    if (got < frames) {
        // SDL expects the whole buffer to be written, so a shortfall becomes silence: 1000 of 1024
        // frames read leaves 24 to zero.
        std::memset(out + 2 * got, 0, (frames - got) * 2 * sizeof(float));
        output->underruns_.fetch_add(1, std::memory_order_relaxed);
    }
}

}  // namespace uf
