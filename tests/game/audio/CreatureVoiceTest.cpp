// A creature's own sounds: footsteps by the ground it covers, calls, and silence once it dies.
#include "game/audio/CreatureVoice.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class CreatureVoiceTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameObject::Create("Ears")->AddComponent<AudioListener>();
        GameObject* go = GameObject::Create("Creature");
        source = go->AddComponent<AudioSource>();
        source->spatialBlend = 1.0f;
        source->maxDistance = 40.0f;
        voice = go->AddComponent<CreatureVoice>();
        voice->callClip = "";  // steps only, unless a case asks for calls
        voice->stepLength = 1.0f;
        Frames(1);
    }
    // Walks `metres` along x in steps of `perFrame`.
    void Walk(float metres, float perFrame) {
        for (float done = 0.0f; done < metres - 1e-4f; done += perFrame) {
            source->transform()->SetPosition(source->transform()->position() + glm::vec3(perFrame, 0, 0));
            Frames(1);
        }
    }
    static std::size_t Voices() { return AudioSystem::Find()->Mixer().VoiceCount(); }

    AudioSource* source = nullptr;
    CreatureVoice* voice = nullptr;
};

TEST_F(CreatureVoiceTest, FootstepsFollowTheGroundCovered) {
    Walk(2.0f, 0.25f);  // two steps' worth, quicker than a footstep lasts
    EXPECT_EQ(Voices(), 2u);
    source->transform()->SetPosition(source->transform()->position() + glm::vec3(0, 5, 0));  // a fall is no step
    Frames(1);
    EXPECT_EQ(Voices(), 2u);
}

TEST_F(CreatureVoiceTest, SilencedItMakesNoMoreSounds) {
    voice->Silence();
    voice->PlayAttack();
    voice->PlayCall();
    Walk(3.0f, 0.25f);
    EXPECT_EQ(Voices(), 0u);
}

TEST_F(CreatureVoiceTest, BeyondHearingItStaysQuiet) {
    source->transform()->SetPosition({50, 0, 0});  // past its source's maxDistance
    Frames(1);
    voice->PlayAttack();
    Walk(2.0f, 0.25f);
    EXPECT_EQ(Voices(), 0u);
}

TEST_F(CreatureVoiceTest, ItCallsFarMoreOftenWhileItRuns) {
    voice->callClip = "bite";  // short, so that calls do not pile up
    voice->stepLength = 0.0f;
    voice->minInterval = 2.0f;
    voice->maxInterval = 2.0f;
    voice->alertSpeed = 3.0f;
    voice->alertIntervalScale = 0.25f;
    auto callsIn = [&](double seconds, float speed) {
        int calls = 0;
        std::size_t before = Voices();
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            source->transform()->SetPosition(source->transform()->position() + glm::vec3(speed / 60.0f, 0, 0));
            Frames(1);
            if (Voices() > before) ++calls;
            before = Voices();
        }
        return calls;
    };
    const int standing = callsIn(6.0, 0.0f);
    source->transform()->SetPosition({0, 0, 0});
    const int running = callsIn(6.0, 5.0f);
    EXPECT_GE(standing, 2);
    EXPECT_LE(standing, 4);
    EXPECT_GE(running, 10);
}

}  // namespace
}  // namespace uf
