/*
 * Checks how long an AudioSource plays and what starts, changes, pauses and ends its voices. A
 * source has one main voice, started by Play(), and any number of one-shot voices laid over it,
 * and the tests compare the source's own view with the mixer's voices. Clip lengths are chosen in
 * multiples of 800 samples, one engine frame at 48 kHz, so that the frame in which a sound ends
 * can be counted exactly. Changes to a source's fields reach its voices when a frame runs, while
 * Play() and Stop() act at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AudioFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace uf::test {
namespace {

class AudioSourceTest : public AudioFixture {};

// Counts entries that match both the level and the text, so that a test can tell one report from
// several.
int CountLog(LogLevel level, const std::string& part) {
    const auto& entries = Debug::Entries();
    return int(std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(part) != std::string::npos;
    }));
}

// Time to the end is clipFrames / clipRate / pitch, rounded up to whole engine frames. For 2400
// frames at 48000 and pitch 2 that is 0.025 s, or 1.5 frames, so the sound is over after 2.
struct LengthCase {
    int clipFrames;
    int clipRate;
    float pitch;
    int framesToEnd;  // engine frames of 1/60 s until the sound is over
};

class AudioSourceLengthTest : public AudioFixture, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AudioSourceLengthTest, PlaysUntilExactlyTheClipsRealLength) {
    const LengthCase c = GetParam();
    Register("clip", c.clipFrames, 0.5f, c.clipRate);
    AudioSource* source = MakeSource("clip");
    source->pitch = c.pitch;
    source->Play();
    // Checks come before each frame, so at `frame` exactly that many frames have been played.
    for (int frame = 0; frame < c.framesToEnd; ++frame) {
        EXPECT_TRUE(source->isPlaying()) << "after frame " << frame;
        EXPECT_TRUE(source->playingNow);
        // Time is the position in the clip, not the time passed, hence the pitch: after one frame
        // at pitch 2 it is 2/60 s.
        EXPECT_NEAR(source->time(), frame * kFrame * c.pitch, 1e-4);
        engine.Frame(kFrame);
    }
    // At the end the position falls back to 0 and the voice leaves the mixer.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->playingNow);
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(audio->Mixer().VoiceCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Clips, AudioSourceLengthTest,
                         ::testing::Values(LengthCase{800, 48000, 1.0f, 1}, LengthCase{2400, 48000, 1.0f, 3},
                                           LengthCase{1200, 24000, 1.0f, 3},  // resampled
                                           LengthCase{2400, 48000, 2.0f, 2}, LengthCase{2400, 48000, 0.5f, 6}));

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndEndsAfterTheCurrentPassWhenLoopingStops) {
    Register("clip", 2400);
    AudioSource* source = MakeSource("clip");
    source->loop = true;
    source->Play();
    Frames(10);  // 8000 samples: three passes and a third
    EXPECT_TRUE(source->isPlaying());
    // 8000 - 3 * 2400 = 800 samples into the fourth pass; time starts again with each pass.
    EXPECT_NEAR(source->time(), 800.0 / 48000, 1e-6);
    // The pass in progress is played out: the next two frames go from 800 to 1600 and then to
    // 2400, its end.
    source->loop = false;  // reaches the voice at the end of the next frame
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

// The long clip lasts six frames and the short one a single frame, so one frame after the
// one-shots start only the main voice is left.
TEST_F(AudioSourceTest, OneShotsPlayOverTheMainVoiceAndEndOnTheirOwn) {
    Register("long", 4800);
    Register("short", 800);
    AudioSource* source = MakeSource("long");
    source->Play();
    const VoiceId main = source->MainVoice();
    Frames(1);
    source->PlayOneShot("short");
    source->PlayOneShot("short", 0.5f);  // a second one does not cut the first
    EXPECT_EQ(audio->Mixer().VoiceCount(), 3u);
    EXPECT_EQ(source->MainVoice(), main);
    Frames(1);
    EXPECT_EQ(audio->Mixer().VoiceCount(), 1u);
    EXPECT_TRUE(audio->Mixer().IsPlaying(main));
    // Time follows the main voice; starting and ending one-shots does not disturb it.
    EXPECT_NEAR(source->time(), 2 * kFrame, 1e-6);
}

TEST_F(AudioSourceTest, ASourceIsPlayingWhileOnlyAOneShotSounds) {
    Register("short", 1600);
    AudioSource* source = MakeSource("");
    source->PlayOneShot("short");
    EXPECT_TRUE(source->isPlaying());
    // Play() was not called, so there is no main voice and isPlaying() must be answered by the
    // one-shot alone.
    EXPECT_EQ(source->MainVoice(), kNoVoice);
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

// The scale given to PlayOneShot() stays with the voice and is multiplied by the source's current
// volume: 0.8 * 0.5 = 0.4 at first, then 0.4 * 0.5 = 0.2 after the change.
TEST_F(AudioSourceTest, OneShotsFollowTheSourcesVolumeTimesTheirScale) {
    Register("clip", 4800);
    AudioSource* source = MakeSource("");
    source->volume = 0.8f;
    source->PlayOneShot("clip", 0.5f);
    Frames(1);
    source->volume = 0.4f;
    Frames(1);
    ASSERT_EQ(audio->Mixer().VoiceCount(), 1u);
    // The one-shot's id is the only live one: the mixer hands ids out from 1.
    EXPECT_FLOAT_EQ(audio->Mixer().Params(1)->volume, 0.2f);
}

// The clip lasts three frames. Two pass while muted and one after, so the sound ends on time only
// if muting does not hold the position.
TEST_F(AudioSourceTest, MutedSourcesKeepTimeAndEndOnTime) {
    Register("clip", 2400);
    AudioSource* source = MakeSource("clip");
    source->mute = true;
    source->Play();
    Frames(2);
    EXPECT_TRUE(audio->Mixer().Params(source->MainVoice())->mute);
    EXPECT_NEAR(source->time(), 2 * kFrame, 1e-6);
    source->mute = false;
    // No time passes here, so the end is still exactly one frame away.
    engine.Frame(0.0);  // a frame of no time still hands the new setting over
    EXPECT_FALSE(audio->Mixer().Params(source->MainVoice())->mute);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheMainVoiceAndTheOneShots) {
    Register("clip", 4800);
    AudioSource* source = MakeSource("clip");
    source->Play();
    source->PlayOneShot("clip");
    Frames(1);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->playingNow);
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(audio->Mixer().VoiceCount(), 0u);
}

// The clip lasts six frames. After three of them the restart must give six more, not the remaining
// three, and must replace the old voice rather than add one.
TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    Register("clip", 4800);
    AudioSource* source = MakeSource("clip");
    source->Play();
    Frames(3);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(audio->Mixer().VoiceCount(), 1u);
    Frames(5);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

// The ways a source can lose its right to sound; the destroy cases differ in removing just the
// component or the whole object.
enum class SwitchOff { DisableSource, DeactivateObject, DeactivateParent, DestroySource, DestroyObject };

class AudioSourceSwitchOffTest : public AudioFixture, public ::testing::WithParamInterface<SwitchOff> {};

// The clips last 60 frames, so a voice missing after two frames was stopped and did not run out.
TEST_P(AudioSourceSwitchOffTest, StopsEveryVoiceOfTheSource) {
    Register("clip", 48000);
    GameObject* parent = GameObject::Create("Parent");
    AudioSource* source = MakeSource("clip");
    // Needed for the DeactivateParent case; the other cases run with the parent too, so the setup
    // is the same.
    source->transform()->SetParent(parent->transform());
    source->Play();
    source->PlayOneShot("clip");
    // The control: its voice must survive, which shows that only the affected source's voices are
    // stopped.
    AudioSource* other = MakeSource("clip");
    other->Play();
    Frames(1);
    switch (GetParam()) {
        case SwitchOff::DisableSource: source->SetEnabled(false); break;
        case SwitchOff::DeactivateObject: source->gameObject()->SetActive(false); break;
        case SwitchOff::DeactivateParent: parent->SetActive(false); break;
        case SwitchOff::DestroySource: Object::Destroy(source); break;
        case SwitchOff::DestroyObject: Object::Destroy(source->gameObject()); break;
    }
    // Gives each way, destruction included, a frame to take effect. From here on `source` must not
    // be used, since two of the cases destroy it.
    Frames(1);
    EXPECT_EQ(audio->Mixer().VoiceCount(), 1u);  // only the other source's
    EXPECT_TRUE(other->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Ways, AudioSourceSwitchOffTest,
                         ::testing::Values(SwitchOff::DisableSource, SwitchOff::DeactivateObject,
                                           SwitchOff::DeactivateParent, SwitchOff::DestroySource,
                                           SwitchOff::DestroyObject));

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEveryEnable) {
    Register("clip", 1600);
    AudioSource* awake = MakeSource("clip", true);
    AudioSource* quiet = MakeSource("clip", false);
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    Frames(2);
    EXPECT_FALSE(awake->isPlaying());
    // The first playback has ended by now, so the new one can only come from enabling the source
    // again.
    awake->SetEnabled(false);
    awake->SetEnabled(true);
    EXPECT_TRUE(awake->isPlaying());
    EXPECT_EQ(awake->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayingADisabledSourceWarnsAndPlaysNothing) {
    Register("clip", 1600);
    AudioSource* source = MakeSource("clip");
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot("clip");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->Mixer().VoiceCount(), 0u);
    // One warning for Play() and one for PlayOneShot(): this message is repeated for each attempt,
    // unlike the error for an unknown clip.
    EXPECT_EQ(CountLog(LogLevel::Warning, "Can not play a disabled audio source"), 2);
}

// A paused source reports that it is not playing but keeps its position, where Stop() would reset
// it to 0. Of the clip's three frames one is played before the pause and two after it; the five
// frames in between do not count.
TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
    Register("clip", 2400);
    AudioSource* source = MakeSource("clip");
    source->Play();
    Frames(1);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Frames(5);
    EXPECT_NEAR(source->time(), kFrame, 1e-6);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundRunsOnRealTimeWhenTheGameIsPaused) {
    Register("clip", 1600);
    AudioSource* source = MakeSource("clip");
    source->Play();
    // Game time stands still, yet the 1600 samples must still be over after two frames.
    Time::SetTimeScale(0.0f);
    Frames(1);
    EXPECT_NEAR(source->time(), kFrame, 1e-6);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

// Three attempts, from two sources and through both ways of playing, share one error, so the
// report is kept per clip name and not per source.
TEST_F(AudioSourceTest, AnUnknownClipIsReportedOnceAndPlaysNothing) {
    AudioSource* source = MakeSource("no_such_sound");
    AudioSource* second = MakeSource("no_such_sound");
    source->Play();
    second->Play();
    source->PlayOneShot("no_such_sound");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->Mixer().VoiceCount(), 0u);
    EXPECT_EQ(CountLog(LogLevel::Error, "no_such_sound"), 1);
    Frames(1);
}

// Nothing is logged at any level, whether the source starts by itself or through the two calls.
TEST_F(AudioSourceTest, AnEmptyClipPlaysNothingQuietly) {
    AudioSource* source = MakeSource("", true);
    source->Play();
    source->PlayOneShot("");
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Debug::Entries().empty());
}

// The clip was not registered by the test; the library supplies it under its name.
TEST_F(AudioSourceTest, SynthesizedSoundsPlayByName) {
    AudioSource* source = MakeSource("ui_click");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    const auto clip = audio->Clips().Find("ui_click", "");
    ASSERT_NE(clip, nullptr);
    // Rounds up to whole engine frames: 2000 samples would give (2000 + 799) / 800 = 3, while 1600
    // give exactly 2.
    const int frames = int((clip->FrameCount() + kSamplesPerFrame - 1) / kSamplesPerFrame);
    Frames(frames - 1);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace uf::test
