// How long the mixer takes to render one second of 48 kHz stereo with 32 voices playing: the
// busiest moment of a fight (shots, zombies, music and ambience at once). Half the voices are
// positional, most are pitched off 1 so they take the interpolating path. The argument is the
// block size per Mix call: 1024 is a typical device callback, 800 one game frame at 60 fps.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SynthClips.h"

namespace {

constexpr int kVoices = 32;
constexpr int kRate = 48000;

uf::SynthClips& Clips() {
    static uf::SynthClips clips;
    return clips;
}

void StartVoices(uf::AudioMixer& mixer) {
    const auto& names = uf::SynthClips::Names();
    for (int v = 0; v < kVoices; ++v) {
        uf::VoiceParams params;
        params.loop = true;  // keeps all 32 alive for the whole second
        params.volume = 0.2f;
        params.pitch = v % 4 == 0 ? 1.0f : 0.85f + 0.02f * float(v);
        if (v % 2 == 1) {
            params.position = glm::vec3(float(v) - 16.0f, 0.0f, 10.0f);
            params.maxDistance = 60.0f;
        }
        mixer.Play(Clips().Get(names[std::size_t(v) % names.size()]), params);
    }
}

void BM_MixOneSecond32Voices(benchmark::State& state) {
    const int block = int(state.range(0));
    uf::AudioMixer mixer(kRate);
    mixer.SetListener({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
    StartVoices(mixer);
    std::vector<float> out(2 * std::size_t(block));
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += block) {
            mixer.Mix(out.data(), std::min(block, kRate - done));
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["voices"] = double(mixer.VoiceCount());
    state.SetItemsProcessed(state.iterations() * kRate * kVoices);  // voice-samples
}
BENCHMARK(BM_MixOneSecond32Voices)->Arg(1024)->Arg(800)->Arg(kRate)->Unit(benchmark::kMillisecond);

void BM_AdvanceOneSecond32Voices(benchmark::State& state) {
    uf::AudioMixer mixer(kRate);
    StartVoices(mixer);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) mixer.Advance(800);
    }
}
BENCHMARK(BM_AdvanceOneSecond32Voices)->Unit(benchmark::kMicrosecond);

}  // namespace
