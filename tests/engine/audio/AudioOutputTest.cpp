/*
 * Checks how frame times in seconds become whole numbers of audio samples, and how the null, WAV
 * file and SDL outputs drive a mixer with them. An output is built on a mixer that the test
 * declares first, so the mixer outlives it. Each Update takes the length of one game frame and
 * moves the voices on, whether the sound is dropped, written to a file or fed to a device. When
 * Open fails, Update must still pass time, so that a one-shot ends as usual.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/SampleClock.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/audio/WavFileOutput.h"
#include "engine/audio/WavReader.h"
#include "tests/engine/audio/TestClips.h"

namespace uf {
namespace {

using test::ConstantClip;

TEST(SampleClockTest, WholeSecondsOfFramesGiveExactSampleCounts) {
    struct Case {
        double frameSeconds;
        int frames, rate;
        std::int64_t total;
    };
    // Rounding each frame by itself would drift. At 144 frames a second one frame is 333.33
    // samples, and 144 * 333 is only 47952, so the clock has to carry the fraction to reach 48000.
    const Case cases[] = {{1.0 / 60, 60, 48000, 48000}, {1.0 / 144, 144, 48000, 48000},
                          {1.0 / 30, 30, 44100, 44100}, {1.0 / 3, 3, 48000, 48000},
                          {0.1, 7, 48000, 33600},       {1.0 / 60, 36000, 48000, 28800000},
                          {1.0 / 90, 90, 22050, 22050}, {0.013, 1000, 48000, 624000}};
    for (const Case& c : cases) {
        SampleClock clock(c.rate);
        std::int64_t sum = 0;
        for (int i = 0; i < c.frames; ++i) sum += clock.Take(c.frameSeconds);
        EXPECT_EQ(sum, c.total) << c.frames << " frames of " << c.frameSeconds << " s at " << c.rate;
        EXPECT_EQ(clock.Total(), c.total);
    }
}

TEST(SampleClockTest, FractionsAreCarriedEvenly) {
    SampleClock sixty(48000);
    // 1.0 / 60 has no exact binary value, yet the tiny error must not show up as a frame of 799 or
    // 801 samples.
    for (int i = 0; i < 600; ++i) ASSERT_EQ(sixty.Take(1.0 / 60), 800) << "frame " << i;
    SampleClock thirtyAt44k(44100);  // 1470 per frame
    for (int i = 0; i < 300; ++i) ASSERT_EQ(thirtyAt44k.Take(1.0 / 30), 1470) << "frame " << i;
    SampleClock uneven(48000);  // 1/7 s is 6857.14 samples: 6857 or 6858, never further off
    for (int i = 0; i < 70; ++i) {
        const std::int64_t n = uneven.Take(1.0 / 7);
        ASSERT_TRUE(n == 6857 || n == 6858) << n;
    }
    // 70 spans of 1/7 s are 10 s, so the uneven counts must still add up to exactly 480000.
    EXPECT_EQ(uneven.Total(), 480000);
}

TEST(SampleClockTest, NonsenseSpansCountAsNothing) {
    SampleClock clock(48000);
    EXPECT_EQ(clock.Take(-1.0), 0);
    EXPECT_EQ(clock.Take(NAN), 0);
    EXPECT_EQ(clock.Take(INFINITY), 0);
    // The refused spans must leave nothing behind in the carried time, or this half second would
    // not give exactly 24000.
    EXPECT_EQ(clock.Take(0.5), 24000);
}

TEST(NullAudioOutputTest, AdvancesVoicesByRealFrameTime) {
    AudioMixer mixer;
    NullAudioOutput output(mixer);
    const VoiceId shot = mixer.PlayOneShot(ConstantClip(24000, 0.1f));  // half a second
    VoiceParams looping;
    looping.loop = true;
    const VoiceId bed = mixer.Play(ConstantClip(1000, 0.1f), looping);
    for (int frame = 0; frame < 29; ++frame) output.Update(1.0 / 60);
    EXPECT_TRUE(mixer.IsPlaying(shot));  // 23200 samples in
    output.Update(1.0 / 60);
    EXPECT_FALSE(mixer.IsPlaying(shot));  // exactly 24000
    // Thirty updates have been made already, so these thirty complete one second.
    for (int frame = 30; frame < 60; ++frame) output.Update(1.0 / 60);
    EXPECT_EQ(output.FramesAdvanced(), 48000);
    EXPECT_EQ(*mixer.PlaybackFrame(bed), 0.0);  // 48000 is 48 whole loops
}

// The name carries nothing unique to a run, so recording again under the same name reuses the same
// path, as the two formats below do in turn.
std::string TempPath(const std::string& name) { return ::testing::TempDir() + "/uf_audio_" + name; }

TEST(WavFileOutputTest, RecordsTheMixForTheFramesRealLength) {
    for (WavSampleFormat format : {WavSampleFormat::Pcm16, WavSampleFormat::Float32}) {
        AudioMixer mixer;
        const std::string path = TempPath("record.wav");
        WavFileOutput output(mixer);
        ASSERT_TRUE(output.Open(path, format)) << output.Error();
        VoiceParams right;
        right.position = glm::vec3(5, 0, 0);  // heard on the right side only
        // The gain is (9 - 5) / (9 - 1) = 0.5, so the clip's 0.5 is recorded as 0.25.
        right.maxDistance = 9.0f;             // at half level
        mixer.Play(ConstantClip(12000, 0.5f), right);
        // 30 updates give 24000 frames, twice the clip's length, so the second half of the file
        // must be silence.
        for (int frame = 0; frame < 30; ++frame) output.Update(1.0 / 60);
        EXPECT_EQ(output.FramesWritten(), 24000);
        ASSERT_TRUE(output.Close()) << output.Error();

        const WavLoadResult read = WavReader::Load(path);
        ASSERT_TRUE(read.clip) << read.error;
        EXPECT_EQ(read.clip->Channels(), 2);
        EXPECT_EQ(read.clip->SampleRate(), 48000);
        ASSERT_EQ(read.clip->FrameCount(), 24000);
        // 16-bit samples come in steps of 1/32768, so an error of one step is allowed there.
        // Floats need only a rounding margin.
        const float tolerance = format == WavSampleFormat::Pcm16 ? 1.0f / 32768 : 1e-6f;
        EXPECT_NEAR(read.clip->Sample(0, 0), 0.0f, tolerance);
        EXPECT_NEAR(read.clip->Sample(11999, 1), 0.25f, tolerance);
        EXPECT_NEAR(read.clip->Sample(12000, 1), 0.0f, tolerance);  // the clip is over
    }
}

TEST(WavFileOutputTest, UnwritablePathIsAClearErrorAndTimeStillPasses) {
    AudioMixer mixer;
    WavFileOutput output(mixer);
    // The prefix lands on the folder name, so the path points into a folder that this test does
    // not create.
    const std::string path = TempPath("no_such_dir/x.wav");
    EXPECT_FALSE(output.Open(path));
    EXPECT_NE(output.Error().find(path), std::string::npos) << output.Error();
    const VoiceId id = mixer.PlayOneShot(ConstantClip(800, 0.1f));
    // One update of 1/60 s is 800 samples, exactly the length of the clip, so the voice ends even
    // though nothing is written.
    output.Update(1.0 / 60);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_EQ(output.FramesWritten(), 0);
}

TEST(SdlAudioOutputTest, NoDeviceIsAGracefulFailure) {
    ::setenv("SDL_AUDIODRIVER", "uf_no_such_driver", 1);
    // SDL picks its driver from this variable when its audio starts, so it has to be set before
    // Open. It belongs to the whole process and is therefore removed again at the end of the test.
    AudioMixer mixer;
    SdlAudioOutput output(mixer);
    EXPECT_FALSE(output.Open());
    EXPECT_FALSE(output.IsOpen());
    EXPECT_FALSE(output.Error().empty());
    // Without a device the game still hears time pass.
    const VoiceId id = mixer.PlayOneShot(ConstantClip(800, 0.1f));
    output.Update(1.0 / 60);
    EXPECT_FALSE(mixer.IsPlaying(id));
    output.Close();
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudioOutputTest, DummyDeviceOpensFeedsAndCloses) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    SdlAudioOutput output(mixer);
    ASSERT_TRUE(output.Open()) << output.Error();
    VoiceParams looping;
    looping.loop = true;
    // The voice loops so that it outlives whatever is mixed ahead. A finished one would have no
    // position to dereference below.
    const VoiceId id = mixer.Play(ConstantClip(4800, 0.1f), looping);
    output.Update(1.0 / 60);
    EXPECT_GT(*mixer.PlaybackFrame(id), 0.0);  // the lead was mixed ahead
    for (int frame = 0; frame < 10; ++frame) output.Update(1.0 / 60);
    output.Close();
    EXPECT_FALSE(output.IsOpen());
    EXPECT_TRUE(output.Open()) << output.Error();  // and can open again
    output.Close();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace uf
