// The persistent manager of named menu clips.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Objects.h"
#include "game/audio/MainMenuAudioManager.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// Loads a scene whose manager has three entries: the menu music first, then two that share the
// name "Click".
class MainMenuAudioManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The instance is static and outlives a test. A manager left over from an earlier one
        // would make the newly loaded manager remove itself as a duplicate.
        MainMenuAudioManager::Instance = nullptr;
    }
    // Returns the registered instance, which is the earlier manager if one was already there, not
    // necessarily the one in the scene just loaded.
    MainMenuAudioManager* Load() {
        LoadScene("menu/audio_manager.json", 0);
        return MainMenuAudioManager::Instance.get();
    }
};

TEST_F(MainMenuAudioManagerTest, AtCreationItSurvivesMakesASourcePerEntryAndLoopsTheMenuClip) {
    MainMenuAudioManager* manager = Load();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->scene(), engine.DontDestroyScene());
    ASSERT_EQ(manager->audioDatas.size(), 3u);
    const AudioData& music = manager->audioDatas[0];
    EXPECT_EQ(music.source->clip, "music_menu");
    EXPECT_EQ(music.source->volume, 0.6f);
    EXPECT_TRUE(music.source->loop);
    EXPECT_TRUE(music.source->isPlaying());
    EXPECT_EQ(manager->audioDatas[2].source->volume, 1.0f);  // Volume defaults to 1
    for (std::size_t i : {1u, 2u}) {
        EXPECT_FALSE(manager->audioDatas[i].source->loop);
        EXPECT_FALSE(manager->audioDatas[i].source->isPlaying());
    }
}

// Entry 1 has equal pitch bounds and entry 2 a range from 0.8 to 1.2. The pitch is chosen anew on
// each play, so twenty rounds give a value outside the range a fair chance to appear.
TEST_F(MainMenuAudioManagerTest, PlayingANamePlaysEveryEntryOfThatNameAtItsPitch) {
    MainMenuAudioManager* manager = Load();
    for (int round = 0; round < 20; ++round) {
        manager->PlayAudioClip("Click");
        EXPECT_EQ(manager->audioDatas[1].source->pitch, 1.25f);  // equal bounds: always that pitch
        const float pitch = manager->audioDatas[2].source->pitch;
        EXPECT_GE(pitch, 0.8f);
        EXPECT_LE(pitch, 1.2f);
    }
    EXPECT_TRUE(manager->audioDatas[1].source->isPlaying());
    EXPECT_TRUE(manager->audioDatas[2].source->isPlaying());
    // The source is stopped first; otherwise it would still be playing from the last round and the
    // check below would say nothing about the wrong-case name.
    manager->audioDatas[1].source->Stop();
    manager->PlayAudioClip("click");  // names match exactly
    EXPECT_FALSE(manager->audioDatas[1].source->isPlaying());
}

// Destruction waits for the end of the frame, so both managers are found right after the load and
// one a frame later. The static instance refers to the first throughout.
TEST_F(MainMenuAudioManagerTest, ASecondManagerRemovesItsOwnObjectAndTheFirstPlaysOn) {
    MainMenuAudioManager* first = Load();
    Frames(1);
    LoadScene("menu/audio_manager.json", 0);
    EXPECT_EQ(MainMenuAudioManager::Instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<MainMenuAudioManager>().size(), 2u);  // until the end of the frame
    Frames(1);
    const auto managers = FindObjectsOfType<MainMenuAudioManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    EXPECT_TRUE(first->audioDatas[0].source->isPlaying());
}

TEST_F(MainMenuAudioManagerTest, DestroyingSilencesEveryEntryAndRemovesTheManager) {
    MainMenuAudioManager* manager = Load();
    // Kept as a raw pointer, which is valid until the frame ends; the volume therefore has to be
    // read before Frames(1) removes the object.
    AudioSource* music = manager->audioDatas[0].source.get();
    manager->DestroyAudioManager();
    EXPECT_EQ(music->volume, 0.0f);
    Frames(1);
    EXPECT_EQ(MainMenuAudioManager::Instance.get(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<MainMenuAudioManager>().empty());
}

TEST_F(MainMenuAudioManagerTest, WithoutAMenuClipNothingStarts) {
    engine.BeginStaging("t", "", 0);
    engine.CommitStaging();
    GameObject* go = GameObject::Create("Audio");
    // The object stays inactive while the manager is filled in, because the manager sets itself up
    // on activation and would otherwise find no entries.
    go->SetActive(false);
    auto* manager = go->AddComponent<MainMenuAudioManager>();
    manager->MainMenuAudioClip = "";
    manager->audioDatas.push_back({"Main Menu", "music_menu", 1.0f, 1.0f, 1.0f, nullptr});
    // Activation runs the set-up at once: the source is checked on the next line without a frame
    // in between.
    go->SetActive(true);
    // The entry still gets its source; what is missing is the start of playback.
    ASSERT_TRUE(manager->audioDatas[0].source);
    EXPECT_FALSE(manager->audioDatas[0].source->isPlaying());
}

}  // namespace
}  // namespace uf
