#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace uf {

// The engine's world as it is now, drawn offscreen at the given size (rows from the top).
inline std::optional<Picture> RenderPicture(Engine& engine, glm::ivec2 size) {
    std::string error;
    std::unique_ptr<OffscreenRenderer> renderer = OffscreenRenderer::Create(size, error);
    if (!renderer) {
        ADD_FAILURE() << error;
        return std::nullopt;
    }
    FrameDrawList frame;
    engine.System<RenderSystem>()->BuildDrawList(frame, size);
    renderer->Render(frame);
    return renderer->Read();
}

// A small offscreen scene: an engine run, a main camera on black and white ambient light.
class OffscreenScene : public ::testing::Test {
protected:
    static constexpr glm::ivec2 kSize{160, 120};
    void SetUp() override {
        engine.BeginStaging("t", "", 0);
        engine.CommitStaging();
        Input::State().SetScreenSize(kSize.x, kSize.y);
        camera = GameObject::Create("Eye")->AddComponent<Camera>();
        camera->isMain = true;
        camera->backgroundColor = {0, 0, 0, 1};
        settings = GameObject::Create("Settings")->AddComponent<RenderSettings>();
        settings->ambientLight = Color::White();
    }
    Engine engine;
    Camera* camera = nullptr;
    RenderSettings* settings = nullptr;
};

// A pixel near a colour, channel by channel.
inline ::testing::AssertionResult Near(glm::ivec3 got, glm::ivec3 want, int tolerance) {
    const glm::ivec3 d = glm::abs(got - want);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << "), want (" << want.x
                                         << ", " << want.y << ", " << want.z << ") within " << tolerance;
}

}  // namespace uf
