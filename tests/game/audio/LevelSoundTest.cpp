// What a player hears in the levels, through the game binary and its recorded mix.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/WavReader.h"
#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

struct Levels {
    double leftDb, rightDb;
    float peak;
};

Levels Measure(const AudioClip& mix) {
    double sums[2] = {0.0, 0.0};
    float peak = 0.0f;
    for (std::int64_t i = 0; i < mix.FrameCount(); ++i) {
        for (int c = 0; c < 2; ++c) {
            const float x = mix.Sample(i, c);
            sums[c] += double(x) * x;
            peak = std::max(peak, std::fabs(x));
        }
    }
    auto db = [&](double sum) { return 10.0 * std::log10(sum / double(mix.FrameCount()) + 1e-30); };
    return {db(sums[0]), db(sums[1]), peak};
}

class LevelSoundTest : public HeadlessRun {
protected:
    // Runs a scene headless for `seconds` recording the mix; the mix's levels.
    Levels Record(const std::string& scene, double seconds, const std::string& more = "") {
        const std::string wav = (dir / "mix.wav").string();
        int code = -1;
        const std::string log = Run(
            "--scene " + scene + " --seconds " + std::to_string(seconds) + " --audio-out " + wav + " " + more, code);
        EXPECT_EQ(code, 0) << log;
        EXPECT_EQ(Count(log, "Error"), 0) << log;
        const WavLoadResult mix = WavReader::Load(wav);
        if (!mix.clip || mix.clip->Channels() != 2) {
            ADD_FAILURE() << "no stereo recording: " << mix.error;
            return {-300.0, -300.0, 0.0f};
        }
        return Measure(*mix.clip);
    }
};

// A groaning creature beside the player's ears: louder on its side, fainter far away.
TEST_F(LevelSoundTest, ACreatureIsHeardFromWhereItStands) {
    auto scene = [this](float x, float z) {
        return Write("creature.json", R"({"format": 1, "objects": [
          {"name": "Ears", "components": [{"type": "AudioListener"}]},
          {"id": "it", "name": "Creature", "position": [)" +
                                          std::to_string(x) + ", 0, " + std::to_string(z) + R"(],
           "components": [
             {"type": "AudioSource", "playOnAwake": false, "spatialBlend": 1, "maxDistance": 40},
             {"type": "CreatureVoice", "callClip": "zombie_groan", "minInterval": 0.8, "maxInterval": 1.0,
              "stepLength": 0}]}]})");
    };
    const Levels left = Record(scene(-4, -1), 2.0);
    const Levels right = Record(scene(4, -1), 2.0);
    const Levels farLeft = Record(scene(-36, -1), 2.0);  // 36 of its 40 units: a tenth of the level
    EXPECT_GT(left.leftDb, -40.0);                       // heard at all
    EXPECT_GT(left.leftDb, left.rightDb + 6.0);
    EXPECT_GT(right.rightDb, right.leftDb + 6.0);
    EXPECT_NEAR(left.leftDb, right.rightDb, 1.0);  // the same creature, mirrored
    EXPECT_LT(farLeft.leftDb, left.leftDb - 12.0);
    EXPECT_GT(farLeft.leftDb, farLeft.rightDb);
}

// Every level has its own music and ambience, heard from the player's camera, and the level's
// mix stays below full scale.
TEST_F(LevelSoundTest, EveryLevelHasItsMusicAndAmbience) {
    struct Case {
        const char* scene;
        const char* music;
        const char* ambience;
    };
    const Case cases[] = {{"scenes/environment.json", "music_streets", "ambience_level"},
                          {"scenes/forest.json", "music_forest", "ambience_forest"},
                          {"scenes/area51.json", "music_area51", "ambience_base"},
                          {"scenes/soldiers.json", "music_camp", "ambience_camp"},
                          {"scenes/checkpoint.json", "music_checkpoint", "ambience_level"},
                          {"scenes/bonus.json", "music_bonus", "ambience_level"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const Levels mix = Record(c.scene, 3.0);
        EXPECT_GT(std::min(mix.leftDb, mix.rightDb), -35.0);
        EXPECT_LT(mix.peak, 0.999f);
        const json dump = Dump();
        EXPECT_EQ(Field(dump, "/LevelSound/Music", "AudioSource", "clip"), c.music);
        EXPECT_EQ(Field(dump, "/LevelSound/Music", "AudioSource", "isPlaying"), true);
        EXPECT_EQ(Field(dump, "/LevelSound/Ambience", "AudioSource", "clip"), c.ambience);
        EXPECT_EQ(Field(dump, "/LevelSound/Ambience", "AudioSource", "isPlaying"), true);
        const json* camera = FindObject(dump["objects"], "/Player/Main Camera");
        ASSERT_NE(camera, nullptr);
        int listeners = 0;
        for (const auto& c : (*camera)["components"]) listeners += c["type"] == "AudioListener";
        EXPECT_EQ(listeners, 1);
    }
}

// In a window, --audio-out records what the speakers would have played.
TEST_F(LevelSoundTest, AWindowRunCanBeRecorded) {
    const std::string wav = (dir / "window.wav").string();
    const test::GameResult r = test::RunGame("--windowed 640 360 --frames 30 --scene scenes/environment.json --prefs " +
                                             (dir / "prefs.json").string() + " --audio-out " + wav);
    if (r.code != 0 && r.out.find("display") != std::string::npos) GTEST_SKIP() << "no display";
    ASSERT_EQ(r.code, 0) << r.out;
    const WavLoadResult mix = WavReader::Load(wav);
    ASSERT_NE(mix.clip, nullptr) << mix.error;
    EXPECT_GT(mix.clip->FrameCount(), 0);
    EXPECT_GT(Measure(*mix.clip).peak, 0.01f);  // the level's music and ambience
}

// With both switches off a level is silent, the player's walking and shooting included.
TEST_F(LevelSoundTest, TheSwitchesSilenceALevel) {
    const std::string walkAndShoot = Write("walk.txt",
                                           "@frame 0 device keyboard\n@frame 5 key down W\n"
                                           "@frame 60 mouse down 0\n@frame 90 mouse up 0\n@frame 150 key up W\n");
    const std::string input = " --input " + walkAndShoot;
    Write("prefs.json", R"({"format": 1, "int": {"SoundFXTick": 0, "BGTick": 0}})");
    EXPECT_EQ(Record("scenes/environment.json", 3.0, input).peak, 0.0f);
    Write("prefs.json", R"({"format": 1, "int": {"SoundFXTick": 0, "BGTick": 1}})");
    const Levels musicOnly = Record("scenes/environment.json", 3.0, input);
    Write("prefs.json", R"({"format": 1, "int": {"SoundFXTick": 1, "BGTick": 1}})");
    const Levels everything = Record("scenes/environment.json", 3.0, input);
    EXPECT_GT(musicOnly.leftDb, -40.0);
    EXPECT_GT(everything.leftDb, musicOnly.leftDb + 3.0);  // steps, shots, ambience on top
}

}  // namespace
}  // namespace uf
