#pragma once
#include <optional>

#include <glm/vec3.hpp>

namespace uf {

// Where a grenade thrown now would come down, as a player judges it by eye before throwing:
// its arc from the hand, followed in short line casts until it meets the ground, a wall or a
// body. A throw into a tent a few metres ahead drops the grenade at the thrower's feet.
class GrenadeArc {
public:
    // The first solid the arc from `from` at `velocity` strikes within `seconds`, or none.
    static std::optional<glm::vec3> FirstStrike(const glm::vec3& from, const glm::vec3& velocity, int layerMask,
                                                float seconds = 3.0f);
    // The arc of the player's own grenade thrown along the view from the camera, the way the
    // thrower launches it; none when the player carries no thrower.
    static std::optional<glm::vec3> OfPlayersThrow(int layerMask);
};

}  // namespace uf
