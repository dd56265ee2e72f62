#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "TestClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace uf::test {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr int kSamplesPerFrame = 800;  // 1/60 s at the mixer's 48 kHz

// An engine with an empty active scene, its audio system, and a scratch folder.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine.BeginStaging("t", "", 0);
        engine.CommitStaging();
        audio = engine.System<AudioSystem>();
        ASSERT_NE(audio, nullptr);
        dir =
            std::filesystem::temp_directory_path() / ("uf-audio-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A clip of `frames` constant samples that sources can play by `name`.
    void Register(const std::string& name, int frames, float value = 0.5f, int rate = 48000) {
        audio->Clips().Register(name, ConstantClip(frames, value, rate));
    }
    // A source on a new object; the clip is set before it is enabled, as a scene file would.
    AudioSource* MakeSource(const std::string& clipName, bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Source");
        go->SetActive(false);
        auto* source = go->AddComponent<AudioSource>();
        source->clip = clipName;
        source->playOnAwake = playOnAwake;
        go->SetActive(true);
        return source;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    Engine engine;
    AudioSystem* audio = nullptr;
    std::filesystem::path dir;
};

}  // namespace uf::test
