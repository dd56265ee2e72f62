/*
 * Drives AudioMixer block by block and compares the stereo floats it writes, and the playback
 * positions it reports, with values worked out by hand or read from the clip. Voices are started
 * with Play or PlayOneShot and are then changed or queried through the returned id. Time moves
 * only through Mix, which renders, and Advance, which just moves positions, so the order of calls
 * in a test fixes the frame that its expectations rely on. Levels stay low where exact sums are
 * compared, because loud sums are bent or turned down.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/audio/TestClips.h"

namespace uf {
namespace {

using test::ClipFrom;
using test::ConstantClip;
using test::RampClip;

constexpr float kCentre = 0.70710678f;  // constant-power pan: each side of a centred sound

// Mixes the next block into a zeroed buffer: frame i has its left sample at 2 * i and its right
// one at 2 * i + 1. Each call moves the voices on by that many frames, so a call whose result is
// dropped still passes time.
std::vector<float> Mixed(AudioMixer& mixer, int frames) {
    std::vector<float> out(2 * std::size_t(frames));
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, SumsTwoVoices) {
    AudioMixer mixer;
    auto a = ConstantClip(100, 0.1f);
    auto b = RampClip(100, 0.3f);
    mixer.Play(a);
    mixer.Play(b);
    const auto out = Mixed(mixer, 50);
    for (int i = 0; i < 50; ++i) {
        // A mono voice without a position goes to both sides at full level. The centre gain of
        // 0.707 applies only to voices that have a position.
        const float expected = 0.1f + b->Sample(i, 0);
        ASSERT_FLOAT_EQ(out[2 * i], expected) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], expected) << i;
    }
}

TEST(AudioMixerTest, OneShotsOfOneClipOverlapIndependently) {
    AudioMixer mixer;
    auto clip = RampClip(10, 0.4f);
    const VoiceId first = mixer.PlayOneShot(clip);
    Mixed(mixer, 4);
    const VoiceId second = mixer.PlayOneShot(clip);
    EXPECT_NE(first, second);
    EXPECT_EQ(mixer.VoiceCount(), 2u);

    const auto out = Mixed(mixer, 8);
    for (int i = 0; i < 8; ++i) {
        // The first voice is 4 frames ahead. At i = 5 it plays its last sample, 9, and from i = 6
        // it has ended and adds nothing.
        const float fromFirst = i + 4 < 10 ? clip->Sample(i + 4, 0) : 0.0f;
        ASSERT_FLOAT_EQ(out[2 * i], fromFirst + clip->Sample(i, 0)) << i;
    }
    EXPECT_FALSE(mixer.IsPlaying(first));  // 12 frames in: past its 10
    EXPECT_TRUE(mixer.IsPlaying(second));  // 8 frames in
    EXPECT_EQ(*mixer.PlaybackFrame(second), 8.0);
}

TEST(AudioMixerTest, OneShotNeverLoops) {
    AudioMixer mixer;
    VoiceParams params;
    params.loop = true;
    const VoiceId id = mixer.PlayOneShot(ConstantClip(10, 0.1f), params);
    // PlayOneShot drops the loop flag it was given, so the 10-frame clip is over after 10 frames
    // instead of wrapping.
    EXPECT_FALSE(mixer.Params(id)->loop);
    mixer.Advance(10);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioMixerTest, LoopAtPitchOneRepeatsTheClipExactly) {
    // A sine with whole cycles in the loop: across the wrap it must go on as one sine.
    constexpr int n = 96;
    AudioMixer mixer;
    auto clip = ClipFrom(n, [](int i) { return 0.5f * float(std::sin(2.0 * 3.14159265358979 * 3 * i / n)); });
    VoiceParams params;
    params.loop = true;
    const VoiceId id = mixer.Play(clip, params);
    // 3 * 96 + 5 = 293 frames make three whole loops and leave the voice at frame 5 of the fourth,
    // which the position check below relies on.
    const auto out = Mixed(mixer, 3 * n + 5);
    for (int i = 0; i < 3 * n + 5; ++i) ASSERT_FLOAT_EQ(out[2 * i], clip->Sample(i % n, 0)) << i;
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_EQ(*mixer.PlaybackFrame(id), 5.0);
}

TEST(AudioMixerTest, LoopAtOddPitchInterpolatesAcrossTheSeam) {
    constexpr int n = 16;
    constexpr double pitch = 0.75;
    AudioMixer mixer;
    auto clip = ClipFrom(n, [](int i) { return 0.3f - 0.02f * float(i); });  // nothing is 0
    VoiceParams params;
    params.loop = true;
    params.pitch = float(pitch);
    mixer.Play(clip, params);
    const auto out = Mixed(mixer, 4 * n);
    for (int k = 0; k < 4 * n; ++k) {
        // Reference: the position in the looped clip, and the sample after the last is the first.
        const double position = std::fmod(k * pitch, double(n));
        const int i = int(position);
        const float f = float(position - i);
        // The seam shows at k = 21: the position is 15.75, so the output lies three quarters of
        // the way from sample 15 to sample 0, at about 0.225. A mixer that read silence past the
        // last sample would give about 0 there.
        const float a = clip->Sample(i, 0), b = clip->Sample((i + 1) % n, 0);
        ASSERT_NEAR(out[2 * k], a + (b - a) * f, 1e-6f) << "frame " << k;
    }
}

struct EndCase {
    int clipRate;
    float pitch;
    int framesToEnd;  // mixed frames after which a 100-frame clip has just finished
};

TEST(AudioMixerTest, VoiceEndsRightAfterItsLastSample) {
    // The clip moves on by pitch * clipRate / 48000 frames per mixed frame, and the end is rounded
    // up to a whole mixed frame. At 44100 Hz the step is 0.91875, and 100 / 0.91875 = 108.8 gives
    // 109.
    const EndCase cases[] = {{48000, 1.0f, 100}, {48000, 2.0f, 50}, {48000, 0.5f, 200},
                             {24000, 1.0f, 200}, {96000, 1.0f, 50}, {44100, 1.0f, 109}};
    for (const EndCase& c : cases) {
        // Mixing and advancing must end a voice on the same frame, so each case runs both ways,
        // with a fresh mixer for each.
        for (bool advanceOnly : {false, true}) {
            AudioMixer mixer;
            VoiceParams params;
            params.pitch = c.pitch;
            const VoiceId id = mixer.Play(ConstantClip(100, 0.25f, c.clipRate), params);
            if (advanceOnly) {
                mixer.Advance(c.framesToEnd - 1);
            } else {
                const auto out = Mixed(mixer, c.framesToEnd - 1);
                // Of the framesToEnd - 1 mixed frames the last has index framesToEnd - 2, and it
                // must still be at full level.
                ASSERT_FLOAT_EQ(out[2 * (c.framesToEnd - 2)], 0.25f);
            }
            EXPECT_TRUE(mixer.IsPlaying(id)) << c.clipRate << " Hz, pitch " << c.pitch;
            // This single frame takes the position to 100 or beyond. The finished voice is then
            // removed altogether, which is why the voice count drops to 0.
            mixer.Advance(1);
            EXPECT_FALSE(mixer.IsPlaying(id)) << c.clipRate << " Hz, pitch " << c.pitch;
            EXPECT_EQ(mixer.VoiceCount(), 0u);
        }
    }
}

TEST(AudioMixerTest, SilenceFollowsTheEndWithinABlock) {
    AudioMixer mixer;
    mixer.Play(ConstantClip(10, 0.25f));
    // The clip ends halfway through the block, so the mixer has to stop this voice at frame 10 and
    // not at the end of the block.
    const auto out = Mixed(mixer, 20);
    EXPECT_FLOAT_EQ(out[2 * 9], 0.25f);
    for (int i = 10; i < 20; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
}

TEST(AudioMixerTest, PitchTwoPlaysTwiceAsFastAndAnOctaveUp) {
    AudioMixer mixer;
    auto clip = RampClip(100);
    VoiceParams params;
    params.pitch = 2.0f;
    const VoiceId id = mixer.Play(clip, params);
    const auto out = Mixed(mixer, 10);
    // A step of 2 always lands on a whole clip frame, so no interpolation is involved: output
    // frame 9 is clip sample 18.
    for (int i = 0; i < 10; ++i) ASSERT_FLOAT_EQ(out[2 * i], clip->Sample(2 * i, 0));
    EXPECT_EQ(*mixer.PlaybackFrame(id), 20.0);
}

TEST(AudioMixerTest, ZeroOrNegativePitchHoldsInSilence) {
    // NaN compares false with every number, so a plain "pitch <= 0" test would not catch it. It
    // has to be held like zero and negative pitches.
    for (float pitch : {0.0f, -1.0f, NAN}) {
        AudioMixer mixer;
        const VoiceId id = mixer.Play(ConstantClip(100, 0.25f));
        mixer.Advance(30);
        mixer.SetPitch(id, pitch);
        const auto out = Mixed(mixer, 500);
        EXPECT_EQ(out[0], 0.0f);
        EXPECT_EQ(out[999], 0.0f);
        mixer.Advance(500);
        // A held voice is silent but alive. After 500 mixed and 500 advanced frames it still
        // stands at 30, and it goes on from there once its pitch is positive again.
        ASSERT_TRUE(mixer.IsPlaying(id)) << pitch;
        EXPECT_EQ(*mixer.PlaybackFrame(id), 30.0);
        mixer.SetPitch(id, 1.0f);
        EXPECT_FLOAT_EQ(Mixed(mixer, 1)[0], 0.25f);
        EXPECT_EQ(*mixer.PlaybackFrame(id), 31.0);
    }
}

TEST(AudioMixerTest, MuteSilencesButTimeGoesOn) {
    AudioMixer mixer;
    auto clip = RampClip(100);
    const VoiceId id = mixer.Play(clip);
    mixer.SetMute(id, true);
    EXPECT_EQ(Mixed(mixer, 40)[2 * 39], 0.0f);
    EXPECT_EQ(*mixer.PlaybackFrame(id), 40.0);
    mixer.SetMute(id, false);
    EXPECT_FLOAT_EQ(Mixed(mixer, 1)[0], clip->Sample(40, 0));
    mixer.SetMute(id, true);
    // 40 muted frames, 1 audible one and these 59 add up to the clip's 100.
    mixer.Advance(59);
    EXPECT_FALSE(mixer.IsPlaying(id));  // a muted one-shot still ends on time
}

TEST(AudioMixerTest, VolumeScalesVoiceAndMaster) {
    struct Case {
        float voice, master, expected;
    };
    // The gains multiply: a 0.5 sample at voice 0.5 and master 0.5 comes out as 0.125. A negative
    // voice volume counts as 0 and does not flip the wave.
    const Case cases[] = {{1.0f, 1.0f, 0.5f},   {0.5f, 1.0f, 0.25f}, {1.0f, 0.5f, 0.25f},
                          {0.5f, 0.5f, 0.125f}, {0.0f, 1.0f, 0.0f},  {-2.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        const VoiceId id = mixer.Play(ConstantClip(100, 0.5f));
        mixer.SetVolume(id, c.voice);
        mixer.SetMasterVolume(c.master);
        const auto out = Mixed(mixer, 2);
        EXPECT_FLOAT_EQ(out[2], c.expected) << c.voice << " x " << c.master;
        EXPECT_FLOAT_EQ(out[3], c.expected) << c.voice << " x " << c.master;
    }
}

TEST(AudioMixerTest, StereoClipKeepsItsSides) {
    AudioMixer mixer;
    // With no position set, the two channels of the clip go straight to their own sides, without
    // being panned or blended.
    mixer.Play(test::ClipOf({0.2f, -0.4f, 0.2f, -0.4f}, 2));
    const auto out = Mixed(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[1], -0.4f);
}

TEST(AudioMixerTest, DistanceAttenuationIsLinearFromOneToMaxDistance) {
    struct Case {
        float distance, maxDistance, gain;
    };
    // Between 1 and maxDistance the gain is (max - d) / (max - 1): 5.5 of 10 gives 4.5 / 9 = 0.5,
    // and 7.75 gives 2.25 / 9 = 0.25. A maximum of 1 or less leaves no slope to divide by, so the
    // last two cases expect plain 1 or 0.
    const Case cases[] = {{0.0f, 10.0f, 1.0f},  {0.5f, 10.0f, 1.0f},   {1.0f, 10.0f, 1.0f},
                          {5.5f, 10.0f, 0.5f},  {7.75f, 10.0f, 0.25f}, {10.0f, 10.0f, 0.0f},
                          {25.0f, 10.0f, 0.0f}, {0.5f, 0.5f, 1.0f},    {2.0f, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AudioMixer::DistanceGain(c.distance, c.maxDistance), c.gain)
            << c.distance << " of " << c.maxDistance;
        // The same through the mixer: straight ahead of the listener, so centred.
        AudioMixer mixer;
        mixer.SetListener({1.0f, 2.0f, 3.0f}, {1.0f, 0.0f, 0.0f});
        VoiceParams params;
        // The source is offset only along z while the listener's right is +x, so the pan is 0 at
        // each distance. That includes distance 0, where there is no direction to normalise.
        params.position = glm::vec3(1.0f, 2.0f, 3.0f + c.distance);
        params.maxDistance = c.maxDistance;
        mixer.Play(ConstantClip(10, 0.5f), params);
        const auto out = Mixed(mixer, 1);
        EXPECT_NEAR(out[0], 0.5f * c.gain * kCentre, 1e-6f) << c.distance << " of " << c.maxDistance;
        EXPECT_NEAR(out[1], 0.5f * c.gain * kCentre, 1e-6f) << c.distance << " of " << c.maxDistance;
    }
}

TEST(AudioMixerTest, PansWithTheListenersRightVector) {
    struct Case {
        glm::vec3 right, source;
        // Expected side gains before the master volume of 0.5 is applied.
        float left, rightGain;
    };
    // 45 degrees to the right: pan = sqrt(1/2), so the angle is (1 + sqrt(1/2)) pi / 4.
    const float angle45 = (1.0f + kCentre) * 3.14159265f / 4.0f;
    // A pan from -1 to 1 becomes the angle (1 + pan) * pi / 4, with its cosine as the left gain
    // and its sine as the right. Closer than one unit the pan also shrinks with the distance:
    // sqrt(1/2) * 0.5 here, and 0.25 for the source a quarter unit along the right vector. This
    // keeps a very near sound from jumping hard to one side.
    const float angleNear = (1.0f + 0.5f * kCentre) * 3.14159265f / 4.0f;
    const float angleQuarter = 1.25f * 3.14159265f / 4.0f;
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, 0.0f, 1.0f},         // hard right
        {{1, 0, 0}, {-1, 0, 0}, 1.0f, 0.0f},        // hard left
        {{1, 0, 0}, {0, 0, -1}, kCentre, kCentre},  // behind: centred
        {{0, 0, -2}, {0, 0, -1}, 0.0f, 1.0f},       // listener turned: its right is -z (not unit)
        {{0, 0, 0}, {1, 0, 0}, 0.0f, 1.0f},         // no right vector: +x
        {{1, 0, 0}, {kCentre, 0, kCentre}, std::cos(angle45), std::sin(angle45)},
        // Half a unit away at 45 degrees, inside the head radius: pan sqrt(1/2) * 1/2.
        {{1, 0, 0}, {0.5f * kCentre, 0, 0.5f * kCentre}, std::cos(angleNear), std::sin(angleNear)},
        {{1, 0, 0}, {0.25f, 0, 0}, std::cos(angleQuarter), std::sin(angleQuarter)},  // a gun at the right hand
    };
    for (const Case& c : cases) {
        AudioMixer mixer;
        mixer.SetListener({0, 0, 0}, c.right);
        VoiceParams params;
        params.position = c.source;
        mixer.Play(ConstantClip(10, 1.0f), params);
        mixer.SetMasterVolume(0.5f);  // stays below the soft-clip knee
        const auto out = Mixed(mixer, 1);
        EXPECT_NEAR(out[0], 0.5f * c.left, 1e-3f) << c.source.x << "," << c.source.z;
        EXPECT_NEAR(out[1], 0.5f * c.rightGain, 1e-3f) << c.source.x << "," << c.source.z;
    }
}

TEST(AudioMixerTest, PositionCanBeMovedAndCleared) {
    AudioMixer mixer;
    VoiceParams params;
    params.position = glm::vec3(0, 0, 100);
    params.maxDistance = 50.0f;
    const VoiceId id = mixer.Play(ConstantClip(100, 0.5f), params);
    EXPECT_EQ(Mixed(mixer, 1)[0], 0.0f);
    // The source is 100 away, so the gain becomes (199 - 100) / (199 - 1) = 0.5. The new maximum
    // takes effect on the very next block.
    mixer.SetMaxDistance(id, 199.0f);
    EXPECT_NEAR(Mixed(mixer, 1)[0], 0.5f * 0.5f * kCentre, 1e-6f);
    // Clearing the position removes the distance gain and the centre gain together, so the clip's
    // 0.5 is heard in full.
    mixer.SetPosition(id, std::nullopt);
    EXPECT_FLOAT_EQ(Mixed(mixer, 1)[0], 0.5f);
}

TEST(AudioMixerTest, SoftClipKeepsTheOutputInRange) {
    struct Case {
        int voices;
        float min, max;
    };
    // Each voice adds 0.35: two stay linear, more bend smoothly towards (never past) 1.
    const Case cases[] = {{2, 0.7f, 0.7f}, {3, 0.8f, 0.99f}, {10, 0.99f, 1.0f}, {200, 0.999f, 1.0f}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        auto clip = ConstantClip(10, 0.35f);
        auto negative = ConstantClip(10, -0.35f);
        for (int i = 0; i < c.voices; ++i) {
            mixer.Play(clip, {});
            VoiceParams leftOnly;
            // One unit to the left is hard left with no loss from distance. Each -0.35 therefore
            // cancels its partner on the left, while the right side adds up to 0.35 * voices: 0.7,
            // 1.05, 3.5 and 70 before the output is shaped.
            leftOnly.position = glm::vec3(-1, 0, 0);
            mixer.Play(negative, leftOnly);  // only the left side goes negative
        }
        const auto out = Mixed(mixer, 1);
        EXPECT_GE(out[1], c.min) << c.voices;
        EXPECT_LE(out[1], c.max) << c.voices;
        EXPECT_NEAR(out[0], 0.0f, 1e-6f) << c.voices;
    }
}

TEST(AudioMixerTest, TheLimiterHoldsACrowdAtItsCeilingAndLetsGoAfterwards) {
    AudioMixer mixer;
    std::vector<VoiceId> crowd;
    // The voices loop because their 100 frames are far shorter than the blocks below, and a steady
    // sum is needed to compare the limiter's gain with a fixed value.
    for (int i = 0; i < 6; ++i) crowd.push_back(mixer.Play(ConstantClip(100, 0.35f), {.loop = true}));  // 2.1 a side
    Mixed(mixer, 480);  // the first block turns it down
    const auto held = Mixed(mixer, 480);
    for (float x : held) ASSERT_NEAR(x, Limiter::kCeiling, 1e-4f);  // a scaled copy: no distortion
    EXPECT_NEAR(mixer.LimiterGain(), Limiter::kCeiling / 2.1f, 1e-5f);
    // One voice of 0.35 is left, which needs no limiting. The output is now 0.35 times the
    // limiter's gain, so a last sample below 0.35 means the gain is still on its way back to 1.
    for (std::size_t i = 1; i < crowd.size(); ++i) mixer.Stop(crowd[i]);
    const auto rising = Mixed(mixer, 4800);  // a tenth of a second later: coming back up, smoothly
    EXPECT_LT(rising.back(), 0.35f);
    EXPECT_GT(rising.back(), rising.front());
    // These 14400 frames bring the time since the crowd stopped to 0.4 s, by which the gain must
    // be back at 1.
    Mixed(mixer, 48000 * 3 / 10);
    EXPECT_FLOAT_EQ(mixer.LimiterGain(), 1.0f);
    EXPECT_FLOAT_EQ(Mixed(mixer, 10).back(), 0.35f);
}

TEST(AudioMixerTest, StopAndStaleIds) {
    AudioMixer mixer;
    auto clip = ConstantClip(100, 0.1f);
    const VoiceId a = mixer.Play(clip);
    const VoiceId b = mixer.Play(clip);
    mixer.Stop(a);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_TRUE(mixer.IsPlaying(b));
    mixer.SetVolume(a, 0.0f);  // a stale id changes nothing
    mixer.Stop(a);
    // Only b is left and it plays at 0.1. Had the volume set through a's old id reached another
    // voice, this would be 0.
    EXPECT_FLOAT_EQ(Mixed(mixer, 1)[0], 0.1f);
    // Queries with a stale id return an empty optional, so callers must check before
    // dereferencing.
    EXPECT_FALSE(mixer.Params(a).has_value());
    EXPECT_FALSE(mixer.PlaybackFrame(a).has_value());
    mixer.StopAll();
    EXPECT_EQ(mixer.VoiceCount(), 0u);
    EXPECT_EQ(Mixed(mixer, 1)[0], 0.0f);
    EXPECT_NE(mixer.Play(clip), a);  // ids are never reused
}

// Settings handed over all at once are held to the same rules as one by one.
TEST(AudioMixerTest, SettingsAtOnceAreSanitisedAsOneByOne) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    // The first row holds ordinary values; the others put NaN, infinity or negative numbers into
    // the float settings.
    const VoiceParams cases[] = {
        {0.5f, true, true, 1.5f, glm::vec3(1, 2, 3), 40.0f},
        {nan, false, false, 100.0f, std::nullopt, nan},
        {-2.0f, false, true, nan, glm::vec3(0), inf},
        {inf, true, false, -1.0f, std::nullopt, -5.0f},
    };
    for (const VoiceParams& given : cases) {
        AudioMixer mixer;
        const VoiceId atOnce = mixer.Play(ConstantClip(100, 0.1f));
        const VoiceId oneByOne = mixer.Play(ConstantClip(100, 0.1f));
        mixer.SetParams(atOnce, given);
        mixer.SetVolume(oneByOne, given.volume);
        mixer.SetMute(oneByOne, given.mute);
        mixer.SetLoop(oneByOne, given.loop);
        mixer.SetPitch(oneByOne, given.pitch);
        mixer.SetPosition(oneByOne, given.position);
        mixer.SetMaxDistance(oneByOne, given.maxDistance);
        const VoiceParams a = *mixer.Params(atOnce), b = *mixer.Params(oneByOne);
        // No fixed result is expected, only agreement between the two ways. A NaN kept by either
        // voice would also fail here, because NaN does not equal itself.
        EXPECT_EQ(a.volume, b.volume);
        EXPECT_EQ(a.mute, b.mute);
        EXPECT_EQ(a.loop, b.loop);
        EXPECT_EQ(a.pitch, b.pitch);
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.maxDistance, b.maxDistance);
    }
    AudioMixer mixer;
    mixer.SetParams(kNoVoice, {});  // no voice: nothing to set, nothing made
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(AudioMixerTest, NothingToPlayGivesNoVoice) {
    AudioMixer mixer;
    // A missing clip and one without frames are both answered with kNoVoice instead of a voice
    // that has nothing to read.
    EXPECT_EQ(mixer.Play(nullptr), kNoVoice);
    EXPECT_EQ(mixer.Play(test::ClipOf({})), kNoVoice);
    EXPECT_FALSE(mixer.IsPlaying(kNoVoice));
}

TEST(AudioMixerTest, LoopCanBeSwitchedOffWhilePlaying) {
    AudioMixer mixer;
    VoiceParams params;
    params.loop = true;
    const VoiceId id = mixer.Play(ConstantClip(10, 0.1f), params);
    mixer.Advance(25);
    EXPECT_EQ(*mixer.PlaybackFrame(id), 5.0);
    // Switching the loop off lets the current pass play out. From frame 5, four frames reach 9
    // with the voice still alive, and one more reaches 10 and ends it.
    mixer.SetLoop(id, false);
    mixer.Advance(4);
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.Advance(1);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioMixerTest, AdvanceMovesVoicesExactlyAsMixing) {
    struct VoiceSetup {
        int frames, rate;
        float pitch;
        bool loop;
    };
    // The steps are mostly fractional, to bring out rounding differences. The one-frame loop at
    // pitch 3.3 passes its end several times per mixed frame, so wrapping by a single length would
    // not be enough.
    const VoiceSetup setups[] = {{1000, 48000, 1.0f, true}, {777, 44100, 1.0f, true},   {500, 48000, 0.731f, true},
                                 {300, 22050, 1.37f, true}, {3000, 48000, 1.9f, false}, {20000, 32000, 0.5f, false},
                                 {1, 48000, 3.3f, true},    {64, 48000, 16.0f, true}};
    AudioMixer mixed, advanced;
    std::vector<VoiceId> ids;
    for (const VoiceSetup& s : setups) {
        VoiceParams params;
        params.pitch = s.pitch;
        params.loop = s.loop;
        auto clip = RampClip(s.frames, 0.01f, s.rate);
        ids.push_back(mixed.Play(clip, params));
        // Both mixers must give the same id for the same sequence of Play calls, so that one list
        // of ids serves both below.
        EXPECT_EQ(advanced.Play(clip, params), ids.back());
    }
    // Different block sizes on each side: the result may not depend on them.
    std::vector<float> out(2 * 997);
    // The buffer above is sized for the largest of these blocks, 997 stereo frames. A larger entry
    // here needs a larger buffer.
    const int mixBlocks[] = {997, 1, 480, 13, 800};
    const int advanceBlocks[] = {1234, 7, 999, 50};
    int mixedFrames = 0, advancedFrames = 0;
    for (int round = 0; round < 40; ++round) {
        const int block = mixBlocks[round % 5];
        mixed.Mix(out.data(), block);
        mixedFrames += block;
        // Catches up in steps of its own size, with the last one cut short, so both mixers stand
        // at the same frame before they are compared. Round 5 mixes 997 frames at once and
        // advances 142 steps of 7 and one of 3.
        while (advancedFrames < mixedFrames) {
            const int step = std::min(advanceBlocks[round % 4], mixedFrames - advancedFrames);
            advanced.Advance(step);
            advancedFrames += step;
        }
        for (std::size_t v = 0; v < ids.size(); ++v) {
            ASSERT_EQ(mixed.IsPlaying(ids[v]), advanced.IsPlaying(ids[v])) << "voice " << v;
            // The positions must be equal exactly, not just nearly, so no rounding may build up
            // that depends on the block size. The optionals are compared whole, so having no
            // position on both sides counts as equal.
            ASSERT_EQ(mixed.PlaybackFrame(ids[v]), advanced.PlaybackFrame(ids[v])) << "voice " << v;
        }
    }
    // At 1.9 clip frames per mixed frame it lasts 1579 frames, and the 40 rounds cover 18328.
    EXPECT_FALSE(mixed.IsPlaying(ids[4]));  // the 3000-frame one-shot has ended on both sides
}

TEST(AudioMixerTest, BadOutputRateFallsBackToDefault) {
    // A rate of 0 is replaced, not refused with an exception, while a usable rate is kept as
    // given.
    EXPECT_EQ(AudioMixer(0).OutputRate(), AudioMixer::kDefaultOutputRate);
    EXPECT_EQ(AudioMixer(44100).OutputRate(), 44100);
}

}  // namespace
}  // namespace uf
