/*
 * Aims the camera by dragging the look finger. Towards works out the yaw and pitch still missing
 * and hands a limited step to Turn, which converts degrees to pixels and slides the finger. When
 * the finger would leave its area, Turn lifts it and spends the next call putting it down at the
 * rest point, so the view is not swiped in those calls. Ready is false in between, which holds
 * back the trigger.
 */
#include "game/autoplay/BotLook.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "kits/fps/FPSCameraController.h"

namespace uf {

namespace {
float Wrap(float degrees) {
    // Brings an angle into -180 up to 180: 190 becomes -170. fmod keeps the sign of its input,
    // hence the extra turn for negative results.
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}
}  // namespace

FPSCameraController* BotLook::Camera() {
    uf::Camera* main = uf::Camera::main();
    return main ? main->gameObject()->GetComponent<FPSCameraController>() : nullptr;
}

glm::vec2 BotLook::RestPoint() const {
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    const UiSystem* ui = UiSystem::Find();
    // The middle of the look area, or the first spot near it that no widget covers.
    for (const glm::vec2 f : {glm::vec2(0.62f, 0.55f), glm::vec2(0.55f, 0.7f), glm::vec2(0.7f, 0.65f),
                              glm::vec2(0.5f, 0.4f), glm::vec2(0.62f, 0.8f)}) {
        const glm::vec2 p(f.x * w, f.y * h);
        if (!ui || !ui->Raycast(p)) return p;
    }
    // With all five spots covered, the first is used anyway.
    return {0.62f * w, 0.55f * h};
}

bool BotLook::Ready(const BotFingers& fingers) const { return recentre_ == 0 && fingers.IsDown(BotFingers::Look); }

void BotLook::Turn(BotFingers& fingers, float yawDegrees, float pitchDegrees) {
    if (recentre_ > 0) {
        if (--recentre_ == 0) fingers.Hold(BotFingers::Look, RestPoint());
        return;
    }
    if (!fingers.IsDown(BotFingers::Look)) {
        fingers.Lift(BotFingers::Fire);
        fingers.Hold(BotFingers::Look, RestPoint());
        return;
    }
    const FPSCameraController* cam = Camera();
    // A sensitivity of 2 gives 0.2 degrees a pixel, so a 7 degree step is a 35 pixel swipe. The
    // fallback also avoids dividing by zero.
    const float perPixel = cam && cam->sensitivity > 0 ? cam->sensitivity / 10.0f : 0.2f;
    const float invert = cam && cam->invertY ? -1.0f : 1.0f;
    // Negative pitch looks up and needs a swipe towards larger y, hence the minus; invertY flips
    // it back.
    const glm::vec2 swipe(yawDegrees / perPixel, -invert * pitchDegrees / perPixel);
    const glm::vec2 next = fingers.Position(BotFingers::Look) + swipe;
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    // On a screen 1000 pixels wide the finger may go from 360 to 992, which keeps it out of the
    // left part.
    const bool offScreen = next.x < w * 0.36f || next.x > w - 8.0f || next.y < 8.0f || next.y > h - 8.0f;
    if (offScreen) {
        // Out of glass: lift the thumb (and the trigger) and put it down in the middle again.
        fingers.Lift(BotFingers::Look);
        fingers.Lift(BotFingers::Fire);
        recentre_ = 1;
        return;
    }
    fingers.Hold(BotFingers::Look, next);
}

float BotLook::Towards(BotFingers& fingers, const glm::vec3& point, float maxDegrees) {
    const FPSCameraController* cam = Camera();
    uf::Camera* main = uf::Camera::main();
    // No camera reads as facing fully away, so it cannot pass for being on target.
    if (!cam || !main) return 180.0f;
    const glm::vec3 eye = main->gameObject()->transform()->position();
    const glm::vec3 d = point - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-3f && std::abs(d.y) < 1e-3f) return 0.0f;
    const float wantYaw = glm::degrees(std::atan2(d.x, d.z));
    // Clamped to the camera's own limits; a point beyond them would otherwise leave an error that
    // no swipe could close.
    const float wantPitch = std::clamp(-glm::degrees(std::atan2(d.y, flat)), cam->minPitch, cam->maxPitch);
    // Measured from the angles the controller is heading for, not from the lagging view, which
    // would swipe again for a turn already under way. Wrap picks the short way round: from 170 to
    // -170 is 20, not -340.
    const float yawError = Wrap(wantYaw - cam->targetYaw);
    const float pitchError = wantPitch - cam->targetPitch;
    // A thumb closes most of a small error at once and sweeps a large one.
    const float yawStep = std::clamp(yawError * 0.6f, -maxDegrees, maxDegrees);
    const float pitchStep = std::clamp(pitchError * 0.6f, -maxDegrees, maxDegrees);
    Turn(fingers, yawStep, pitchStep);
    // What the eye sees: the camera's own view, which follows the thumb with a little lag.
    const glm::vec3 view = main->gameObject()->transform()->forward();
    const float cosAngle = glm::dot(glm::normalize(view), glm::normalize(d));
    // Rounding can carry the cosine just past 1, where acos gives NaN.
    return glm::degrees(std::acos(std::clamp(cosAngle, -1.0f, 1.0f)));
}

}  // namespace uf
