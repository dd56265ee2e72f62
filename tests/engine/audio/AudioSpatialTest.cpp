/*
 * Checks how positions and the listener shape the sound, partly from the voices' settings and
 * partly from the recorded mix itself. The recording tests play a constant clip, run a few frames
 * into a WAV file and compare single samples with a gain worked out by hand. A clip has to be
 * registered before a helper plays it. The rest covers a second listener, moving sources and clips
 * played at a point, which belong to no source in the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "AudioFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneLoader.h"

namespace uf::test {
namespace {

// Squared and added, the two sides give 0.5 + 0.5 = 1, so a centred sound keeps its total power.
constexpr float kHalfPower = 0.70710678f;  // each side of a sound straight ahead
constexpr float kPcm16 = 2.0f / 32767;     // what 16-bit recording may move a sample by

class AudioSpatialTest : public AudioFixture {
protected:
    // Stays at the origin unless a test moves it, so a source's position is also its offset from
    // the listener.
    GameObject* MakeListener() {
        GameObject* go = GameObject::Create("Listener");
        go->AddComponent<AudioListener>();
        return go;
    }
    // Plays the clip "hum", which the test must have registered. The fields are set before Play(),
    // so the voice has them from its first sample on. Looping keeps the sound going however long
    // the recording is.
    AudioSource* MakeSoundAt(const glm::vec3& position, float spatialBlend, float maxDistance) {
        AudioSource* source = MakeSource("hum");
        source->loop = true;
        source->spatialBlend = spatialBlend;
        source->maxDistance = maxDistance;
        source->transform()->SetPosition(position);
        source->Play();
        return source;
    }
    // Records `frames` frames of the mix and reads the file back.
    std::shared_ptr<const AudioClip> Record(int frames, const std::function<void(int)>& beforeFrame = {}) {
        const std::string path = (dir / "mix.wav").string();
        EXPECT_TRUE(audio->UseWavOutput(path)) << audio->OutputError();
        for (int i = 0; i < frames; ++i) {
            // Runs before the frame is mixed, so a change made for frame i is heard in that
            // frame's samples.
            if (beforeFrame) beforeFrame(i);
            engine.Frame(kFrame);
        }
        EXPECT_TRUE(audio->CloseOutput()) << audio->OutputError();
        WavLoadResult result = WavReader::Load(path);
        // An ASSERT can not be used in a function that returns a value, so a failed read returns
        // null and the caller has to check it.
        EXPECT_NE(result.clip, nullptr) << result.error;
        return result.clip;
    }
};

// The expected gains fit a straight fade from full at distance 1 to silence at the maximum of 11:
// at distance 6 that is (11 - 6) / 10 = 0.5.
struct DistanceCase {
    float distance;
    float spatialBlend;
    float expectedGain;  // per side, before the 1/sqrt(2) centre pan of a 3D sound
};

class AudioDistanceTest : public AudioSpatialTest, public ::testing::WithParamInterface<DistanceCase> {};

// The clip is a constant 0.5, so a sample shows the gain directly. At distance 6 in 3D each side
// must be 0.5 * 0.5 * 0.7071 = 0.177.
TEST_P(AudioDistanceTest, DistanceFadesA3DSoundInTheRecordedMix) {
    const DistanceCase c = GetParam();
    Register("hum", 4800, 0.5f);
    MakeListener();
    MakeSoundAt({0, 0, c.distance}, c.spatialBlend, 11.0f);
    const auto mix = Record(2);
    ASSERT_NE(mix, nullptr);
    ASSERT_EQ(mix->FrameCount(), 2 * kSamplesPerFrame);
    // A flat sound goes to both sides at full level; only a 3D sound is panned and loses the
    // centre factor.
    const float side = c.spatialBlend >= 0.5f ? kHalfPower : 1.0f;
    // The first sample, the last of the first frame and the last of the recording: the gain must
    // hold from the very start and across the frame boundary.
    for (std::int64_t i : {std::int64_t{0}, std::int64_t{799}, std::int64_t{1599}}) {
        EXPECT_NEAR(mix->Sample(i, 0), 0.5f * c.expectedGain * side, kPcm16) << "sample " << i;
        EXPECT_NEAR(mix->Sample(i, 1), 0.5f * c.expectedGain * side, kPcm16) << "sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, AudioDistanceTest,
                         ::testing::Values(DistanceCase{0.5f, 1.0f, 1.0f}, DistanceCase{6.0f, 1.0f, 0.5f},
                                           DistanceCase{11.0f, 1.0f, 0.0f}, DistanceCase{30.0f, 1.0f, 0.0f},
                                           DistanceCase{30.0f, 0.0f, 1.0f},   // flat: no fading
                                           DistanceCase{6.0f, 0.4f, 1.0f},    // still flat
                                           DistanceCase{6.0f, 0.5f, 0.5f}));  // 3D from one half

// Samples 400 and 1200 lie in the middle of the first frame (0 to 799) and the second (800 to
// 1599), so each shows one direction of the listener. Fully to one side, the sound is at full
// level there and silent on the other.
TEST_F(AudioSpatialTest, PanningFollowsTheListenersTurns) {
    Register("hum", 4800, 0.5f);
    GameObject* listener = MakeListener();
    MakeSoundAt({1, 0, 0}, 1.0f, 100.0f);  // on the listener's right
    const auto mix = Record(2, [&](int frame) {
        if (frame == 1) listener->transform()->SetEulerAngles({0, 180, 0});  // now on its left
    });
    ASSERT_NE(mix, nullptr);
    EXPECT_NEAR(mix->Sample(400, 0), 0.0f, kPcm16);
    EXPECT_NEAR(mix->Sample(400, 1), 0.5f, kPcm16);
    EXPECT_NEAR(mix->Sample(1200, 0), 0.5f, kPcm16);
    EXPECT_NEAR(mix->Sample(1200, 1), 0.0f, kPcm16);
}

TEST_F(AudioSpatialTest, AMovingSourceCarriesItsVoiceWithIt) {
    Register("hum", 4800, 0.5f);
    MakeListener();
    AudioSource* source = MakeSoundAt({0, 0, 1}, 1.0f, 11.0f);
    Frames(1);
    // The voice already plays at the old place; the next frame must bring the new one to the
    // mixer.
    source->transform()->SetPosition({0, 0, 6});
    Frames(1);
    EXPECT_EQ(audio->Mixer().Params(source->MainVoice())->position, glm::vec3(0, 0, 6));
    EXPECT_FLOAT_EQ(audio->Mixer().Params(source->MainVoice())->maxDistance, 11.0f);
}

TEST_F(AudioSpatialTest, ASecondListenerIsReportedAndTheFirstStaysInUse) {
    GameObject* first = MakeListener();
    GameObject* second = MakeListener();
    ASSERT_EQ(Debug::Entries().size(), 1u);
    EXPECT_EQ(Debug::Entries()[0].level, LogLevel::Warning);
    EXPECT_NE(Debug::Entries()[0].text.find("2 audio listeners"), std::string::npos);
    EXPECT_EQ(audio->Listener(), first->GetComponent<AudioListener>());
    // The second listener takes over at once, without a frame in between.
    first->SetActive(false);
    EXPECT_EQ(audio->Listener(), second->GetComponent<AudioListener>());
    // With the first inactive and the second destroyed, no listener is left and the result is
    // null.
    Object::Destroy(second);
    Frames(1);
    EXPECT_EQ(audio->Listener(), nullptr);
}

TEST_F(AudioSpatialTest, ClipsPlayedAtAPointEndOnTheirOwn) {
    Register("bang", 1600);
    MakeListener();
    AudioSource::PlayClipAtPoint("bang", {3, 0, 4}, 0.5f);
    ASSERT_EQ(audio->Mixer().VoiceCount(), 1u);
    // No source exists to ask for the voice, so it is looked up by id; the first voice of the test
    // has id 1.
    const auto params = audio->Mixer().Params(1);
    EXPECT_EQ(params->position, glm::vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(params->volume, 0.5f);
    Frames(1);
    EXPECT_EQ(audio->Mixer().VoiceCount(), 1u);
    Frames(1);
    EXPECT_EQ(audio->Mixer().VoiceCount(), 0u);
}

TEST_F(AudioSpatialTest, ASceneLoadCutsClipsPlayedAtAPoint) {
    // A full second, so the voice can not have ended by itself when the count is checked after the
    // load.
    Register("bang", 48000);
    AudioSource::PlayClipAtPoint("bang", {0, 0, 0});
    Frames(1);
    const std::string scene = (dir / "next.json").string();
    // The temporary stream closes with this statement, so the loader sees the whole file.
    std::ofstream(scene) << R"({"format": 1, "objects": [{"name": "Empty"}]})";
    ASSERT_TRUE(SceneLoader::Load(engine, scene, 1).empty());
    EXPECT_EQ(audio->Mixer().VoiceCount(), 0u);
    AudioSource::PlayClipAtPoint("bang", {0, 0, 0});  // in the new scene: plays on
    Frames(1);
    EXPECT_EQ(audio->Mixer().VoiceCount(), 1u);
}

}  // namespace
}  // namespace uf::test
