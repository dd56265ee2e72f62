/*
 * Runs audio sources the way a game gets them, from scene JSON, and checks what they play, record,
 * log and show in state dumps. A test loads a scene, looks up its sources by object path, advances
 * whole engine frames and then asks the source or the mixer. Scenes come either from the shared
 * file at kScene or from text that WriteFile() puts into the fixture's folder. Settings changed on
 * a source reach its voice only as frames run, so the order of changes, frames and checks matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "AudioFixture.h"
#include "SignalAnalysis.h"
#include "engine/app/StateDump.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Debug.h"
#include "engine/reflect/CustomEvents.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/SceneLoader.h"

namespace uf {

// Holds event lists that scene data points at audio sources, as buttons and game events do.
class AudioEventsProbe : public Behaviour {
    UF_OBJECT(AudioEventsProbe)
public:
    CustomEvents start;
    CustomEvents stop;
};
// The names given here are the keys under which the scene in the event list test fills the two
// lists.
UF_REGISTER(AudioEventsProbe, Behaviour) {
    t.Field("start", &AudioEventsProbe::start);
    t.Field("stop", &AudioEventsProbe::stop);
}

namespace test {
namespace {

const std::string kScene = std::string(UF_SOURCE_DIR) + "/tests/scenes/audio/sources.json";

class AudioSceneTest : public AudioFixture {
protected:
    // Gives null both for a missing object and for an object without an AudioSource.
    AudioSource* SourceOf(const std::string& path) {
        GameObject* go = engine.FindByPath(path);
        return go ? go->GetComponent<AudioSource>() : nullptr;
    }
    // The temporary stream closes at the end of its statement, so the file is complete before its
    // path is handed to a loader. Binary mode keeps the bytes exactly as given.
    std::string WriteFile(const std::string& name, const std::string& text) {
        const auto path = dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    bool LogHasError() const {
        for (const LogEntry& e : Debug::Entries())
            if (e.level == LogLevel::Error) return true;
        return false;
    }
};

TEST_F(AudioSceneTest, SceneSourcesPlayByClipNameAndFilePath) {
    // Load() returns its messages; the list must be empty before the objects are looked up.
    ASSERT_EQ(SceneLoader::Load(engine, kScene, 0), std::vector<std::string>{});
    AudioSource* music = SourceOf("/Music");
    AudioSource* gun = SourceOf("/Gun");
    AudioSource* zombie = SourceOf("/Zombie");
    AudioSource* tone = SourceOf("/Tone");
    // Stops here if a source is missing, since the checks below dereference all four.
    ASSERT_TRUE(music && gun && zombie && tone);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(gun->isPlaying());
    EXPECT_TRUE(zombie->isPlaying());
    EXPECT_TRUE(tone->isPlaying());
    // The position in a voice's settings is optional: the zombie's voice carries its place in the
    // scene, the music's voice has none.
    EXPECT_EQ(audio->Mixer().Params(zombie->MainVoice())->position, glm::vec3(-4, 0, 6));
    EXPECT_FALSE(audio->Mixer().Params(music->MainVoice())->position.has_value());
    // tone.wav beside the scene: 0.1 s at 22.05 kHz, six frames of 1/60 s.
    Frames(5);
    EXPECT_TRUE(tone->isPlaying());
    Frames(1);
    EXPECT_FALSE(tone->isPlaying());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(LogHasError());
}

TEST_F(AudioSceneTest, StateDumpsShowWhatPlaysAndWhere) {
    ASSERT_EQ(SceneLoader::Load(engine, kScene, 0), std::vector<std::string>{});
    Frames(6);  // the tone has ended, the music loops on
    const nlohmann::json dump = MakeStateDump(engine, nlohmann::json::object());
    std::map<std::string, nlohmann::json> fields;
    // Keyed by object name, so the names in the scene must be unique: a second source under the
    // same name would replace the first.
    for (const auto& object : dump["objects"])
        for (const auto& component : object["components"])
            if (component["type"] == "AudioSource") fields[object["name"]] = component["fields"];
    EXPECT_EQ(fields["Music"]["isPlaying"], true);
    // Six frames of 1/60 s make 0.1 s.
    EXPECT_NEAR(fields["Music"]["time"].get<double>(), 0.1, 1e-4);
    EXPECT_EQ(fields["Music"]["clip"], "music_menu");
    EXPECT_EQ(fields["Tone"]["isPlaying"], false);
    EXPECT_EQ(fields["Gun"]["isPlaying"], false);
}

TEST_F(AudioSceneTest, ARecordedRunIsNotSilent) {
    ASSERT_EQ(SceneLoader::Load(engine, kScene, 0), std::vector<std::string>{});
    const std::string path = (dir / "run.wav").string();
    // Recording has to start before the frames run, as the file is expected to hold exactly the 30
    // frames that follow.
    ASSERT_TRUE(audio->UseWavOutput(path)) << audio->OutputError();
    // The gun does not start with the scene, so it is played by hand.
    SourceOf("/Gun")->Play();
    Frames(30);
    // The output is closed before the file is read back.
    ASSERT_TRUE(audio->CloseOutput()) << audio->OutputError();
    const WavLoadResult mix = WavReader::Load(path);
    ASSERT_NE(mix.clip, nullptr) << mix.error;
    EXPECT_EQ(mix.clip->Channels(), 2);
    EXPECT_EQ(mix.clip->SampleRate(), 48000);
    // 30 frames of 800 samples make 24000, half a second at 48 kHz.
    EXPECT_EQ(mix.clip->FrameCount(), 30 * kSamplesPerFrame);
    // A low threshold: it tells sound from silence and says nothing about the right loudness.
    EXPECT_GT(Peak(MonoOf(*mix.clip)), 0.05f);
}

TEST_F(AudioSceneTest, ARecordingThatCannotStartKeepsTimeGoing) {
    // 800 samples at 48 kHz last one engine frame, so the single frame below must end the clip
    // even though opening the recording failed.
    Register("clip", 800);
    AudioSource* source = MakeSource("clip");
    source->Play();
    EXPECT_FALSE(audio->UseWavOutput((dir / "no-such-folder" / "mix.wav").string()));
    EXPECT_NE(audio->OutputError().find("no-such-folder"), std::string::npos);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->CloseOutput());  // nothing was being recorded
}

TEST_F(AudioSceneTest, UnusableSoundFilesAreReportedOnceAndTheSceneStillLoads) {
    // Starts with the RIFF tag but has no valid content after it, so it fails on reading, while
    // the other clip fails because its file does not exist.
    WriteFile("noise.wav", "RIFF this is not a sound file");
    const std::string scene = WriteFile("bad.json", R"({"format": 1, "objects": [
        {"name": "Missing", "components": [{"type": "AudioSource", "clip": "sounds/missing.wav"}]},
        {"name": "Damaged", "components": [{"type": "AudioSource", "clip": "noise.wav"}]}]})");
    // A bad sound file does not count as a load failure; it appears in the log instead.
    ASSERT_EQ(SceneLoader::Load(engine, scene, 0), std::vector<std::string>{});
    for (const char* path : {"/Missing", "/Damaged"}) {
        AudioSource* source = SourceOf(path);
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->isPlaying());
        source->Play();  // known bad now: no second report
    }
    // One entry for each bad file and nothing else, in the order of the objects in the scene. The
    // size is asserted first because the entries are indexed below.
    ASSERT_EQ(Debug::Entries().size(), 2u);
    EXPECT_NE(Debug::Entries()[0].text.find("sounds/missing.wav"), std::string::npos);
    EXPECT_NE(Debug::Entries()[1].text.find("noise.wav"), std::string::npos);
    Frames(1);
}

// A target names the object's id ("speaker"), not its name, followed by the component type. A call
// can be a method, with or without an argument, or a field that is set to the argument.
TEST_F(AudioSceneTest, EventListsPlayStopAndSetTheSourcesFields) {
    Register("main", 48000);
    Register("shot", 48000);
    const std::string scene = WriteFile("events.json", R"({"format": 1, "objects": [
        {"id": "speaker", "name": "Speaker",
         "components": [{"type": "AudioSource", "clip": "main", "playOnAwake": false}]},
        {"name": "Panel", "components": [{"type": "AudioEventsProbe",
          "start": [{"target": "@speaker:AudioSource", "call": "Play"},
                    {"target": "@speaker:AudioSource", "call": "PlayOneShot", "arg": "shot"},
                    {"target": "@speaker:AudioSource", "call": "mute", "arg": true},
                    {"target": "@speaker:AudioSource", "call": "volume", "arg": 0.25},
                    {"target": "@speaker:AudioSource", "call": "loop", "arg": true}],
          "stop": [{"target": "@speaker:AudioSource", "call": "Stop"}]}]}]})");
    ASSERT_EQ(SceneLoader::Load(engine, scene, 0), std::vector<std::string>{});
    AudioSource* speaker = SourceOf("/Speaker");
    auto* probe = engine.FindByPath("/Panel")->GetComponent<AudioEventsProbe>();
    probe->start.Invoke();
    // The frame carries mute, volume and loop from the source's fields to the voice that Play()
    // has already started.
    Frames(1);
    // The main voice and the one-shot; both clips last a full second, so neither can have ended
    // yet.
    EXPECT_EQ(audio->Mixer().VoiceCount(), 2u);
    const auto params = audio->Mixer().Params(speaker->MainVoice());
    ASSERT_TRUE(params.has_value());
    EXPECT_TRUE(params->mute);
    EXPECT_FLOAT_EQ(params->volume, 0.25f);
    EXPECT_TRUE(params->loop);
    // Stop() acts at once, with no frame in between, and takes the one-shot with it.
    probe->stop.Invoke();
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_EQ(audio->Mixer().VoiceCount(), 0u);
}

// A relative path is joined to the scene's folder and its ".." parts are resolved; an absolute
// path stays as it is, and without a folder the path is left alone.
TEST_F(AudioSceneTest, RelativeSoundFilesAreFoundBesideTheScene) {
    EXPECT_EQ(AudioClipLibrary::FilePathOf("sounds/a.wav", "scenes/level"), "scenes/level/sounds/a.wav");
    EXPECT_EQ(AudioClipLibrary::FilePathOf("../a.wav", "scenes/level"), "scenes/a.wav");
    EXPECT_EQ(AudioClipLibrary::FilePathOf("/abs/a.wav", "scenes/level"), "/abs/a.wav");
    EXPECT_EQ(AudioClipLibrary::FilePathOf("a.wav", ""), "a.wav");
}

}  // namespace
}  // namespace test
}  // namespace uf
