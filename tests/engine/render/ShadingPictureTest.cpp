#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/OffscreenPicture.h"

namespace uf {

// Small scenes drawn offscreen with full ambient light and no sun, so a surface shows its own
// colour and only fog and blending change it.
class ShadingPictureTest : public OffscreenScene {
protected:
    MeshRenderer* Cube(glm::vec3 at, Color color, glm::vec3 scale = glm::vec3(1)) {
        GameObject* go = GameObject::Create("Cube");
        go->transform()->SetLocalPosition(at);
        go->transform()->SetLocalScale(scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->color = color;
        return r;
    }
    glm::ivec3 Centre() {
        engine.Frame(1.0 / 60);
        const auto picture = RenderPicture(engine, kSize);
        return picture ? picture->At(kSize.x / 2, kSize.y / 2) : glm::ivec3(-1);
    }
};

struct FogCase {
    FogMode mode;
    float distance;  // to the cube's front face
    float clear;     // how much of the surface shows through the fog
};

class FogPictureTest : public ShadingPictureTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogPictureTest, FogThickensWithDistanceByItsMode) {
    settings->fog = true;
    settings->fogMode = GetParam().mode;
    settings->fogColor = Color::Blue();
    settings->fogStartDistance = 10;
    settings->fogEndDistance = 50;
    settings->fogDensity = 0.04f;
    Cube({0, 0, GetParam().distance + 0.5f}, Color::Red());
    const glm::ivec3 c = Centre();
    EXPECT_TRUE(
        Near(c, glm::ivec3(glm::round(255 * GetParam().clear), 0, glm::round(255 * (1 - GetParam().clear))), 3));
}

INSTANTIATE_TEST_SUITE_P(Modes, FogPictureTest,
                         ::testing::Values(FogCase{FogMode::Linear, 5, 1.0f}, FogCase{FogMode::Linear, 30, 0.5f},
                                           FogCase{FogMode::Linear, 80, 0.0f},
                                           FogCase{FogMode::Exponential, 20, std::exp(-0.8f)},
                                           FogCase{FogMode::ExponentialSquared, 20, std::exp(-0.64f)}));

TEST_F(ShadingPictureTest, FadedObjectsBlendOverWhatIsBehindThem) {
    Cube({0, 0, 20}, Color::Red(), {40, 40, 1});
    Cube({0, 0, 5}, {1, 1, 1, 0.5f});
    EXPECT_TRUE(Near(Centre(), {255, 128, 128}, 2));
}

TEST_F(ShadingPictureTest, NearerSurfacesHideFartherOnesWhateverTheOrder) {
    Cube({0, 0, 5}, Color::Green());
    Cube({0, 0, 10}, Color::Red(), {10, 10, 1});
    EXPECT_TRUE(Near(Centre(), {0, 255, 0}, 1));
}

// Lambert light from the sun: a face turned to it gets ambient plus the sun's colour, a face
// turned away gets ambient only; the view shows the faces turned toward it (back faces culled).
TEST_F(ShadingPictureTest, TheSunLightsFacesTurnedToIt) {
    settings->ambientLight = {0.2f, 0.2f, 0.2f, 1};
    GameObject* sun = GameObject::Create("Sun");
    Light* light = sun->AddComponent<Light>();
    light->intensity = 0.5f;
    sun->transform()->SetLocalEulerAngles({0, 0, 0});  // shining along +z: onto the faces we see
    Cube({0, 0, 5}, Color::White());
    EXPECT_TRUE(Near(Centre(), {179, 179, 179}, 2));     // 0.2 + 0.5
    sun->transform()->SetLocalEulerAngles({0, 180, 0});  // from behind the cube
    EXPECT_TRUE(Near(Centre(), {51, 51, 51}, 2));
}

TEST_F(ShadingPictureTest, WithoutACameraTheFrameIsBlack) {
    Cube({0, 0, 5}, Color::White());
    camera->SetEnabled(false);
    EXPECT_TRUE(Near(Centre(), {0, 0, 0}, 0));
}

}  // namespace uf
