/*
 * Checks a camera's conversions between world, viewport and screen, its clamping of settings, and
 * the choice of the main camera. The fixture puts one tilted, off-origin camera on a 1280 by 720
 * screen, so that a mix-up of axes or a forgotten translation shows in the numbers. Most tests
 * build a world point from the transform's own axes, project it and compare pixels; others go from
 * pixel to ray and back, or compare the helpers with the raw matrices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace uf {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.BeginStaging("t", "", 0);
        engine.CommitStaging();
        Input::State().SetScreenSize(1280, 720);
        go = GameObject::Create("Eye");
        go->transform()->SetLocalPosition({2, 3, -4});
        go->transform()->SetLocalEulerAngles({20, 35, 0});
        // It is not marked main. The last test needs that, since this camera is older than the two
        // it creates and would otherwise win.
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = 60;
    }
    Engine engine;
    GameObject* go = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ThePointAheadIsTheScreenCentreAtItsDistance) {
    const glm::vec3 ahead = go->transform()->position() + go->transform()->forward() * 7.0f;
    const glm::vec3 s = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 640, 1e-3);
    EXPECT_NEAR(s.y, 360, 1e-3);
    // The z of a screen point is the depth in world units along the camera's forward axis, not a
    // 0..1 depth value.
    EXPECT_NEAR(s.z, 7, 1e-4);
}

// The top edge of the screen is half the vertical field of view up; the right edge follows
// the aspect; +x of the camera is the right of the screen and +y its top.
TEST_F(CameraTest, ScreenEdgesFollowTheFieldOfViewAndAspect) {
    Transform* t = go->transform();
    // Half of the 60 degree field: tan(30) is about 0.577, so at distance 10 the view reaches 5.77
    // up and, times 16/9, 10.26 to the right.
    const float d = 10.0f, half = std::tan(glm::radians(30.0f));
    const glm::vec3 topCentre = t->position() + t->forward() * d + t->up() * (half * d);
    const glm::vec3 rightCentre = t->position() + t->forward() * d + t->right() * (half * d * 1280.0f / 720.0f);
    EXPECT_NEAR(camera->WorldToScreenPoint(topCentre).y, 720, 1e-2);
    EXPECT_NEAR(camera->WorldToScreenPoint(topCentre).x, 640, 1e-2);
    EXPECT_NEAR(camera->WorldToScreenPoint(rightCentre).x, 1280, 1e-2);
    EXPECT_NEAR(camera->WorldToViewportPoint(rightCentre).x, 1.0f, 1e-5);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneAndHitsWhatProjectsThere) {
    for (const glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(640, 360), glm::vec2(1000, 100), glm::vec2(1280, 720)}) {
        const Ray ray = camera->ScreenPointToRay(pixel);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        const glm::vec3 onNear = camera->WorldToScreenPoint(ray.origin);
        EXPECT_NEAR(onNear.z, camera->nearClip, 1e-4f);
        // Each point along the ray must project back to the pixel it came from, whatever its
        // distance; 25 is just a sample well past the near plane.
        const glm::vec3 far = camera->WorldToScreenPoint(ray.GetPoint(25.0f));
        EXPECT_NEAR(far.x, pixel.x, 1e-2f);
        EXPECT_NEAR(far.y, pixel.y, 1e-2f);
        const glm::vec3 back = camera->ScreenToWorldPoint({pixel, 12.0f});
        EXPECT_NEAR(camera->WorldToScreenPoint(back).z, 12.0f, 1e-3f);
    }
}

TEST_F(CameraTest, PointsBehindHaveNegativeDepth) {
    const glm::vec3 behind = go->transform()->position() - go->transform()->forward() * 3.0f;
    EXPECT_NEAR(camera->WorldToScreenPoint(behind).z, -3.0f, 1e-4f);
}

// The projection the renderer uses agrees with the helpers the game aims with.
TEST_F(CameraTest, RendererMatricesAgreeWithTheHelpers) {
    const glm::vec3 p{1.5f, 2.0f, 6.0f};
    const glm::vec4 clip = camera->projectionMatrix(1280.0f / 720.0f) * camera->worldToCameraMatrix() * glm::vec4(p, 1);
    // The division by w brings the visible range to -1..1 on both axes, which the lines below map
    // to pixels: 0 becomes 640 across and 360 up.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec3 screen = camera->WorldToScreenPoint(p);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1280, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 720, screen.y, 1e-2f);
}

struct BadClip {
    float fov, nearClip, farClip;
    float wantFov, wantNear;
};

// Reuses the camera fixture and adds a parameter, so each row of settings starts from a fresh
// camera.
class CameraClipTest : public CameraTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(CameraClipTest, UnusableSettingsBecomeUsableOnes) {
    camera->fieldOfView = GetParam().fov;
    camera->nearClip = GetParam().nearClip;
    camera->farClip = GetParam().farClip;
    EXPECT_FLOAT_EQ(camera->EffectiveFieldOfView(), GetParam().wantFov);
    EXPECT_FLOAT_EQ(camera->EffectiveNear(), GetParam().wantNear);
    EXPECT_GT(camera->EffectiveFar(), camera->EffectiveNear());
    const glm::mat4 p = camera->projectionMatrix();
    // glm stores columns first, so i / 4 is the column and i % 4 the row; together they visit all
    // 16 entries.
    for (int i = 0; i < 16; ++i) ASSERT_TRUE(std::isfinite(p[i / 4][i % 4]));
}

// The field of view is held to 1..179 and NAN falls back to 60, while a near plane of zero or less
// becomes 1e-4. The third row has its far plane in front of the near one, and the last an infinite
// far plane; both must still give a far beyond the near and a finite matrix.
INSTANTIATE_TEST_SUITE_P(Settings, CameraClipTest,
                         ::testing::Values(BadClip{0, 0, 0, 1, 1e-4f}, BadClip{500, -1, -5, 179, 1e-4f},
                                           BadClip{NAN, 2, 1, 60, 2}, BadClip{45, 1, INFINITY, 45, 1}));

TEST_F(CameraTest, MainIsTheFirstCreatedEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = GameObject::Create("A")->AddComponent<Camera>();
    auto* b = GameObject::Create("B")->AddComponent<Camera>();
    a->isMain = b->isMain = true;
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    a->SetEnabled(true);  // joins again, yet was made first
    EXPECT_EQ(Camera::main(), a);
    // An inactive object takes its camera out of the choice just as disabling the component does.
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
}

}  // namespace uf
