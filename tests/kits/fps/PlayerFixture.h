#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/ProjectFile.h"
#include "engine/scene/SceneLoader.h"
#include "kits/fps/FPSCameraController.h"
#include "kits/fps/FPSPlayerController.h"

namespace uf {

// The player kit in a small yard (tests/scenes/player): a floor, a wall 8 m ahead, the player
// and a touch-controls canvas. Input for a frame is given as a function run at that frame's
// input step.
class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        settings_ = ProjectSettings::Current();
        const auto problems =
            LoadProjectFile(std::string(UF_SOURCE_DIR) + "/scenes/project.json", ProjectSettings::Current());
        ASSERT_TRUE(problems.empty()) << problems.front();
        Time::SetTimeScale(1.0f);
        SceneLoader::Install(engine);
        engine.onInput = [this] {
            if (!input_) return;
            auto once = std::move(input_);
            input_ = nullptr;
            once(Input::State());
        };
    }
    void TearDown() override { ProjectSettings::Current() = settings_; }

    void Load(const std::string& relative = "player/yard.json") {
        engine.SetBuildPath(0, std::string(UF_SOURCE_DIR) + "/tests/scenes/" + relative);
        const auto problems = engine.LoadNow(0);
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    // Runs one frame with `fn` filling its input.
    void Frame(std::function<void(InputState&)> fn) {
        input_ = std::move(fn);
        Frames(1);
    }
    void HoldKey(KeyCode key, int frames) {
        Frame([key](InputState& s) { s.SetKey(key, true); });
        Frames(frames - 1);
        Frame([key](InputState& s) { s.SetKey(key, false); });
    }

    static GameObject* Object(const std::string& path) { return Engine::Current().FindByPath(path); }
    static FPSPlayerController* Player() { return FPSPlayerController::Instance; }
    static FPSCameraController* Cam() { return Object("/Player/Camera")->GetComponent<FPSCameraController>(); }
    static glm::vec3 PlayerPosition() { return Object("/Player")->transform()->position(); }

    Engine engine;

private:
    std::function<void(InputState&)> input_;
    ProjectSettings settings_;
};

}  // namespace uf
