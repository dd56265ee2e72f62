// A zombie dog's bite is heard once per bite.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/CreatureVoice.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class DogBiteSoundTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("enemies/dogs.json", 2);  // the player stands in the biter's attack zone
        Object("/Player")->AddComponent<AudioListener>();
        // Only bites are left to sound: no barks, no footfalls.
        for (const char* dog : {"/Biter/Dog", "/Walker/Dog"}) {
            auto* voice = Find<CreatureVoice>(dog);
            ASSERT_NE(voice, nullptr) << dog;
            voice->callClip = "";
            voice->stepClip = "";
        }
    }
    // Sounds started over `seconds`.
    int SoundsIn(double seconds) {
        const AudioMixer& mixer = AudioSystem::Find()->Mixer();
        int started = 0;
        std::size_t before = mixer.VoiceCount();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Frames(1);
            if (mixer.VoiceCount() > before) started += static_cast<int>(mixer.VoiceCount() - before);
            before = mixer.VoiceCount();
        }
        return started;
    }
};

TEST_F(DogBiteSoundTest, EachBiteSoundsOnce) {
    // Bites come at once and 1.4 s later: 1.3 s holds the first, its clip played through.
    EXPECT_EQ(SoundsIn(1.3), 1);
    EXPECT_EQ(SoundsIn(1.4), 1) << "the second bite";
}

}  // namespace
}  // namespace uf
