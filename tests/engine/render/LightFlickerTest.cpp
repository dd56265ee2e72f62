// A fire's glow wavers about its own brightness, repeatably under a seed, without drawing from
// the game's random stream, and is itself again when switched off.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "engine/render/LightFlicker.h"

namespace uf {
namespace {

struct Glow {
    std::vector<float> intensities;
    float gameDraw = 0.0f;
};

// Runs two seconds of frames on a fresh engine with the given seed. With flicker off the scene is
// otherwise the same, which makes the two runs comparable.
Glow Flicker(std::uint64_t seed, bool flicker) {
    Engine engine(Engine::Options{seed});
    engine.BeginStaging("test", "", 0);
    engine.CommitStaging();
    GameObject* fire = GameObject::Create("Fire");
    // Kept inactive until the light's brightness and the flicker's amount are set, so activation
    // sees the final values.
    fire->SetActive(false);
    auto* light = fire->AddComponent<Light>();
    light->type = LightType::Point;
    light->intensity = 2.0f;
    if (flicker) fire->AddComponent<LightFlicker>()->amount = 0.25f;
    fire->SetActive(true);
    Glow out;
    for (int i = 0; i < 120; ++i) {
        engine.Frame(1.0f / 60);
        out.intensities.push_back(light->intensity);
    }
    // Drawn after all frames: had the flicker taken numbers from this stream, the value would
    // differ from that of a run without it.
    out.gameDraw = Random::value();
    if (flicker) {
        fire->GetComponent<LightFlicker>()->SetEnabled(false);
        // No frame runs in between, so switching off must restore the brightness at once.
        EXPECT_EQ(light->intensity, 2.0f) << "switched off: its own brightness";
    }
    return out;
}

TEST(LightFlickerTest, TheGlowWaversAboutItsOwnBrightnessRepeatablyAndApartFromTheGame) {
    const Glow glow = Flicker(5, true);
    float lo = 10.0f, hi = 0.0f;
    for (const float i : glow.intensities) {
        lo = std::min(lo, i);
        hi = std::max(hi, i);
    }
    // An amount of 0.25 about a brightness of 2 allows 2 * 0.75 = 1.5 up to 2 * 1.25 = 2.5.
    EXPECT_GE(lo, 1.5f);
    EXPECT_LE(hi, 2.5f);
    EXPECT_GT(hi - lo, 0.3f) << "it visibly wavers";
    EXPECT_EQ(Flicker(5, true).intensities, glow.intensities);
    EXPECT_NE(Flicker(6, true).intensities, glow.intensities);
    EXPECT_EQ(Flicker(5, false).gameDraw, glow.gameDraw);
}

}  // namespace
}  // namespace uf
