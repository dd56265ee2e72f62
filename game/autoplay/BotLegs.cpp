/*
 * Turns a wish to go somewhere into a push of the joystick finger. WayTo or AwayFrom gives a flat
 * world direction, Unstick may replace it with a short side step, and Push turns the result into a
 * thumb position relative to the camera's heading. Times come in from the caller as `now` and must
 * share one clock, since the path's age and the stuck check are differences between calls.
 */
#include "game/autoplay/BotLegs.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace uf {

namespace {
constexpr const char* kJoystickBase = "/Player/Controls/Joystick/Base";

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// A raycast on the mesh reports a hit where the walkable surface ends, so no hit means the whole
// stretch can be walked.
bool Clear(const glm::vec3& from, const glm::vec3& direction, float metres) {
    NavMeshHit hit;
    return !NavMesh::Raycast(from, from + direction * metres, hit);
}
}  // namespace

glm::vec2 BotLegs::Anchor() const {
    const GameObject* base = BotFingers::Widget(kJoystickBase);
    if (const auto centre = BotFingers::CentreOf(base)) return *centre;
    return {190.0f, 170.0f};
}

void BotLegs::Push(BotFingers& fingers, glm::vec3 worldDirection) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // The tiny z keeps normalize from dividing by zero when the camera looks straight up or down.
    const glm::vec3 forward = glm::normalize(Flat(cam->gameObject()->transform()->forward()) + glm::vec3(0, 0, 1e-6f));
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    glm::vec2 stick(glm::dot(worldDirection, right), glm::dot(worldDirection, forward));
    // Only a push longer than 1 is cut back; a shorter one keeps its length.
    if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
    // The knob's full throw is the base's half width; a little more holds it at the rim.
    float reach = 90.0f;
    if (const GameObject* base = BotFingers::Widget(kJoystickBase))
        if (const auto* rect = dynamic_cast<const RectTransform*>(base->transform()))
            if (const auto screen = rect->ScreenRect()) reach = 0.6f * screen->Normalized().width();
    // The anchor is fixed when the thumb goes down and kept while it stays there, so the push is
    // measured from where the touch began. The first call only puts the thumb down; the direction
    // takes effect from the next.
    const glm::vec2 anchor = fingers.IsDown(BotFingers::Joystick) && joystickAnchor_ ? *joystickAnchor_ : Anchor();
    if (!fingers.IsDown(BotFingers::Joystick)) {
        joystickAnchor_ = anchor;
        fingers.Hold(BotFingers::Joystick, anchor);  // the floating base comes to the thumb
        return;
    }
    fingers.Hold(BotFingers::Joystick, anchor + stick * reach);
}

glm::vec3 BotLegs::WayTo(const glm::vec3& from, const glm::vec3& goal, float now) {
    if (now - pathAt_ > 0.5f || glm::length(goal - goal_) > 2.0f) {
        pathAt_ = now;
        goal_ = goal;
        NavMeshPath path;
        corners_.clear();
        // Without a path the corner list stays empty and the walk heads straight for the goal.
        if (NavMesh::CalculatePath(from, goal, path)) corners_ = path.corners;
    }
    while (!corners_.empty() && glm::length(Flat(corners_.front() - from)) < 0.7f) corners_.erase(corners_.begin());
    const glm::vec3 next = corners_.empty() ? goal : corners_.front();
    const glm::vec3 d = Flat(next - from);
    // Corners nearer than 0.7 m are gone by now, so this stop applies to the goal itself, and it
    // keeps normalize off a zero vector.
    return glm::length(d) < 0.5f ? glm::vec3(0.0f) : glm::normalize(d);
}

glm::vec3 BotLegs::AwayFrom(const glm::vec3& from, const glm::vec3& threat) {
    glm::vec3 back = Flat(from - threat);
    if (glm::length(back) < 1e-3f) back = {0, 0, -1};
    back = glm::normalize(back);
    // Straight back is tried first, then 50 degrees to either side, then 95; the first with 2.5 m
    // of free mesh wins.
    for (const float turn : {0.0f, 50.0f, -50.0f, 95.0f, -95.0f}) {
        const float r = glm::radians(turn);
        const glm::vec3 d(back.x * std::cos(r) + back.z * std::sin(r), 0.0f,
                          -back.x * std::sin(r) + back.z * std::cos(r));
        if (Clear(from, d, 2.5f)) return d;
    }
    return glm::vec3(0.0f);  // cornered: stand and fight
}

glm::vec3 BotLegs::Unstick(const glm::vec3& position, glm::vec3 wanted, float now) {
    if (now < asideUntil_) return aside_;
    // Standing still on purpose restarts the watch, so that it does not count as being stuck.
    if (glm::length(wanted) < 0.1f) {
        checkTime_ = now;
        checkedAt_ = position;
        return wanted;
    }
    if (now - checkTime_ >= 1.0f) {
        const bool stuck = glm::length(Flat(position - checkedAt_)) < 0.4f;
        checkTime_ = now;
        checkedAt_ = position;
        if (stuck) {
            const float side = Random::value() < 0.5f ? 1.0f : -1.0f;
            const glm::vec3 w = glm::normalize(wanted);
            // Mostly sideways and a little back: wanting (0, 0, 1) with side 1 gives (0.9, 0,
            // -0.3), held for 0.7 seconds whatever is wanted meanwhile.
            aside_ = glm::vec3(w.z * side, 0.0f, -w.x * side) * 0.9f - w * 0.3f;
            asideUntil_ = now + 0.7f;
            pathAt_ = -100.0f;  // a new way after the step
            return aside_;
        }
    }
    return wanted;
}

void BotLegs::Forget() {
    corners_.clear();
    pathAt_ = -100.0f;
    checkTime_ = -100.0f;
    asideUntil_ = -1.0f;
    joystickAnchor_.reset();
}

}  // namespace uf
