// Soldiers and companions step as their walk and run clips put their feet down: each footfall
// a sound of their own, placed where they walk.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/AISoldierScript.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// The footfalls of the soldier's clips (seconds into one round).
const std::vector<float> kWalkSteps = {0.27f, 0.8f};
const std::vector<float> kRunSteps = {0.17f, 0.5f};

class SoldierFootstepTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Reload();
    }
    void Reload() {
        LoadScene("enemies/footsteps.json", 2);
        Frames(1);
        SkipVoices();
    }
    static AudioMixer& Mixer() { return AudioSystem::Find()->Mixer(); }
    // Voices are numbered in the order they start: the ones started since the last look.
    std::vector<VoiceParams> NewVoices() {
        std::vector<VoiceParams> started;
        while (auto params = Mixer().Params(nextVoice_)) {
            started.push_back(*params);
            ++nextVoice_;
        }
        return started;
    }
    void SkipVoices() { NewVoices(); }

    VoiceId nextVoice_ = 1;
};

// Whether `phase` (seconds into a round) came just after one of `steps`, within one frame.
bool JustAfterAFootfall(float phase, const std::vector<float>& steps) {
    for (float step : steps)
        if (phase >= step - 1e-4f && phase < step + 1.0f / 60 + 1e-4f) return true;
    return false;
}

TEST_F(SoldierFootstepTest, EachFootfallOfTheWalkAndRunClipsIsAStepWhereTheSoldierIs) {
    for (const char* who : {"/Soldier", "/Companion"}) {
        SCOPED_TRACE(who);
        Reload();
        Object(who)->SetActive(true);
        const Animator* animator = Find<Animator>(who);
        ASSERT_NE(animator, nullptr);
        int steps = 0;
        for (int frame = 0; frame < 5 * 60; ++frame) {
            Frames(1);
            for (const VoiceParams& voice : NewVoices()) {
                ++steps;
                ASSERT_TRUE(voice.position.has_value()) << "a step is placed in the world";
                EXPECT_LT(glm::distance(*voice.position, Object(who)->transform()->position()), 0.2f);
                const std::string state = animator->GetCurrentStateName();
                ASSERT_TRUE(state == "walk" || state == "run") << "a step while " << state;
                const float length = animator->stateTime() / animator->normalizedTime();
                const float phase = std::fmod(animator->stateTime(), length);
                EXPECT_TRUE(JustAfterAFootfall(phase, state == "walk" ? kWalkSteps : kRunSteps))
                    << state << " " << phase << " s into its round";
            }
        }
        EXPECT_GE(steps, 8) << "two steps a stride for the seconds it moved";
    }
}

TEST_F(SoldierFootstepTest, AFallenSoldierTakesNoMoreSteps) {
    Object("/Soldier")->SetActive(true);
    Seconds(1);
    Find<AISoldierScript>("/Soldier")->OnDeath();
    Frames(1);
    SkipVoices();
    Seconds(2);
    EXPECT_TRUE(NewVoices().empty());
}

}  // namespace
}  // namespace uf
