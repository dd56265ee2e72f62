#pragma once
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/autoplay/BotFingers.h"

namespace uf {

// Walks the player with the on-screen joystick: a thumb kept down on the joystick's area and
// pushed the way to go, relative to where the view faces. Ways round walls come from the
// navmesh; when the body has not moved for a while it steps aside.
class BotLegs {
public:
    // Pushes the stick so that the body goes along `worldDirection` (x-z; its length 0..1).
    void Push(BotFingers& fingers, glm::vec3 worldDirection);
    // Rests the thumb in the middle of the stick: no movement.
    void Rest(BotFingers& fingers) { Push(fingers, glm::vec3(0.0f)); }
    // The direction to walk towards `goal` over the navmesh from `from` (refreshed twice a
    // second), or zero when there is nowhere to go.
    glm::vec3 WayTo(const glm::vec3& from, const glm::vec3& goal, float now);
    // The way out from a threat at `threat`: straight back when the mesh allows, else to a side.
    static glm::vec3 AwayFrom(const glm::vec3& from, const glm::vec3& threat);
    // Watches the body: a push that has not moved it for a second turns into a step aside.
    glm::vec3 Unstick(const glm::vec3& position, glm::vec3 wanted, float now);
    void Forget();

private:
    glm::vec2 Anchor() const;
    std::vector<glm::vec3> corners_;
    glm::vec3 goal_{0.0f};
    float pathAt_ = -100.0f;
    glm::vec3 checkedAt_{0.0f};
    float checkTime_ = -100.0f;
    float asideUntil_ = -1.0f;
    glm::vec3 aside_{0.0f};
    std::optional<glm::vec2> joystickAnchor_;
};

}  // namespace uf
