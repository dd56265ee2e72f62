// The menu's and the level's sound controllers and the stored switches they honour.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Objects.h"
#include "game/audio/MenuSoundController.h"
#include "game/audio/SoundHelperScript.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// The loaders run one frame after loading so that the controllers have applied the stored
// switches. A test that wants a certain setting must store it before calling a loader; later
// changes go through the controllers or are read when a sound is played.
class SoundControllersTest : public GameFixture {
protected:
    MenuSoundController* LoadMenuSounds() {
        LoadScene("menu/sounds.json", 0);
        Frames(1);
        return Find<MenuSoundController>("/MenuSounds");
    }
    SoundHelperScript* LoadLevelSounds() {
        LoadScene("menu/level_sounds.json", 2);
        Frames(1);
        return Find<SoundHelperScript>("/LevelSounds");
    }
    static AudioSource* Source(const std::string& path) { return Find<AudioSource>(path); }
    static bool Shown(const std::string& path) { return Object(path)->activeSelf(); }
};

// A switch that was never stored counts as on, for the effects and for the music.
TEST_F(SoundControllersTest, AFreshStoreShowsBothTicksAndPlaysTheMusicAtFullVolume) {
    MenuSoundController* sounds = LoadMenuSounds();
    EXPECT_TRUE(Shown("/EffectsTick"));
    EXPECT_TRUE(Shown("/MusicTick"));
    EXPECT_EQ(Source("/Music")->volume, 1.0f);
    sounds->PlayClickSound();
    EXPECT_TRUE(Source("/MenuSounds")->isPlaying());
}

TEST_F(SoundControllersTest, EveryMenuEffectPlaysItsOwnClipOnceOverTheSource) {
    MenuSoundController* sounds = LoadMenuSounds();
    using M = MenuSoundController;
    // Pairs each play method with the clip field it should read, as member pointers, so one loop
    // can check them all.
    const std::pair<void (M::*)(), std::string M::*> effects[] = {
        {&M::PlayEmptyGunSound, &M::EmptyGunSound},
        {&M::PlayClickSound, &M::PlaySound},
        {&M::PlayEmptyMapSound, &M::MapSound},
        {&M::PlayWeaponChangeSound, &M::WeaponChangeSound},
        {&M::PlayButtonPressSoundLoud, &M::ButtonPressSoundLound},
        {&M::PlayShopSound, &M::ShopSound}};
    AudioSource* source = Source("/MenuSounds");
    for (const auto& [play, clip] : effects) {
        // Every field is blanked and then the expected one is given a real clip. A method that
        // read another effect's field would have no sound to play and would fail the check.
        for (const auto& [unused, other] : effects) sounds->*other = "";
        sounds->*clip = "ui_click";
        // Ends the previous round's sound, so isPlaying answers for this method alone.
        source->Stop();
        (sounds->*play)();
        EXPECT_TRUE(source->isPlaying());
    }
}

// The default of -1 in the reads tells a stored 0 from a value that was never written. The changes
// are checked without running a frame, so the setters must apply them at once.
TEST_F(SoundControllersTest, TheSwitchesFlipBetweenOneAndZeroAndTheMenuFollows) {
    MenuSoundController* sounds = LoadMenuSounds();
    sounds->setSoundFX();
    EXPECT_EQ(PlayerPrefs::GetInt("SoundFXTick", -1), 0);
    EXPECT_FALSE(Shown("/EffectsTick"));
    sounds->PlayShopSound();
    EXPECT_FALSE(Source("/MenuSounds")->isPlaying());
    // Sounds played at a point have no AudioSource to silence, so the switch also has to reach the
    // audio system itself.
    EXPECT_TRUE(AudioSystem::Find()->PointSoundsMuted());
    sounds->setSoundFX();
    EXPECT_EQ(PlayerPrefs::GetInt("SoundFXTick", -1), 1);
    EXPECT_TRUE(Shown("/EffectsTick"));
    EXPECT_FALSE(AudioSystem::Find()->PointSoundsMuted());

    sounds->setBG();
    EXPECT_EQ(PlayerPrefs::GetInt("BGTick", -1), 0);
    EXPECT_FALSE(Shown("/MusicTick"));
    EXPECT_EQ(Source("/Music")->volume, 0.0f);
    sounds->setBG();
    EXPECT_EQ(Source("/Music")->volume, 1.0f);
    EXPECT_TRUE(Shown("/MusicTick"));
}

// The value 5 falls between the rules: the tick needs 1 to show, the toggle knows 0 and 1 alone
// and leaves 5 in place, and 5 does not hold menu effects back as 0 does.
TEST_F(SoundControllersTest, AStoredValueOtherThanZeroOrOneIsLeftAndStillPlaysEffects) {
    PlayerPrefs::SetInt("SoundFXTick", 5);
    MenuSoundController* sounds = LoadMenuSounds();
    EXPECT_FALSE(Shown("/EffectsTick"));
    sounds->setSoundFX();
    EXPECT_EQ(PlayerPrefs::GetInt("SoundFXTick", -1), 5);
    sounds->PlayClickSound();
    EXPECT_TRUE(Source("/MenuSounds")->isPlaying());
}

TEST_F(SoundControllersTest, ALevelWithEffectsOffMutesEverySourceButTheMusic) {
    // The rows show that a level treats 5 as off, unlike the menu, while a missing value counts as
    // on. The music's volume follows its own switch, but it is muted just in the row where both
    // are 0: with 1 and 0 it has volume 0 and stays unmuted.
    const struct {
        int effects, music;  // -1: never stored
        bool othersMuted;
        float musicVolume;
        bool musicMuted;
    } cases[] = {{-1, -1, false, 1.0f, false},
                 {0, 1, true, 1.0f, false},
                 {0, 0, true, 0.0f, true},
                 {1, 0, false, 0.0f, false},
                 {5, 1, true, 1.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.effects << "/" << c.music);
        // Clears what the previous row left behind. The switches have to be stored after this and
        // before the scene loads, since the level reads them as it starts.
        ResetProcess();
        if (c.effects >= 0) PlayerPrefs::SetInt("SoundFXTick", c.effects);
        if (c.music >= 0) PlayerPrefs::SetInt("BGTick", c.music);
        SoundHelperScript* sounds = LoadLevelSounds();
        // The enemies not yet woken (inactive) are silenced too: they wake later in the level.
        for (const std::string path : {"/Zombie", "/Door", "/LevelSounds", "/Sleeper"}) {
            auto* source = static_cast<AudioSource*>(Object(path)->GetComponent<AudioSource>());
            EXPECT_EQ(source->mute, c.othersMuted) << path;
            // One comparison serves both outcomes: silenced sources must be at exactly 0, while
            // the others may have whatever volume the scene gave them.
            EXPECT_EQ(source->volume == 0.0f, c.othersMuted) << path;
        }
        // The list holds five sources when effects are off, one more than the four paths above,
        // and stays empty when there is nothing to silence.
        EXPECT_EQ(sounds->sources.size(), c.othersMuted ? 5u : 0u);
        // Shots and hits are played at a point, with no source: they follow the switch as well.
        const VoiceId shot = AudioSystem::Find()->PlayAtPoint("gunshot_pistol", {0, 0, 0}, 1.0f);
        // The voice is looked up right after it starts, before a frame could end it.
        EXPECT_EQ(AudioSystem::Find()->Mixer().Params(shot)->mute, c.othersMuted);
        EXPECT_EQ(Source("/Music")->volume, c.musicVolume);
        EXPECT_EQ(Source("/Music")->mute, c.musicMuted);
    }
}

// Two mechanisms are kept apart here: the muting of sources is a single pass at level start, while
// each play method reads the switch when it is called.
TEST_F(SoundControllersTest, LevelEffectsStaySilentWhileEffectsAreOffAndLaterSourcesAreUntouched) {
    PlayerPrefs::SetInt("SoundFXTick", 0);
    SoundHelperScript* sounds = LoadLevelSounds();
    using S = SoundHelperScript;
    // The methods share one source, so a single check after the loop catches any of them that
    // played.
    for (void (S::*play)() : {&S::PlayHeadShot, &S::PlaySoldierWalk, &S::PlayGunLoad, &S::PlayDogBark, &S::PlayScream,
                              &S::PlayJumpScare, &S::PlayZombieEatingFlesh})
        (sounds->*play)();
    EXPECT_FALSE(Source("/LevelSounds")->isPlaying());
    auto* later = GameObject::Create("Later")->AddComponent<AudioSource>();
    // Gives the level a frame in which it could have muted the new source, so the checks below
    // prove that it does not.
    Frames(1);
    EXPECT_FALSE(later->mute);
    EXPECT_EQ(later->volume, 1.0f);

    // Storing the value is enough, with no reload. Playing and being heard are separate states: a
    // muted source still reports that it is playing.
    PlayerPrefs::SetInt("SoundFXTick", 1);
    sounds->PlayDogBark();
    EXPECT_TRUE(Source("/LevelSounds")->isPlaying());  // on a source still muted since the set-up
}

}  // namespace
}  // namespace uf
