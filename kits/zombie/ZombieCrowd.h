#pragma once
#include <glm/vec3.hpp>

namespace uf {

// How a crowd of zombies shares out the player: each takes its own side (a slot angle handed
// out in turn, a golden-angle step apart) and, while still far, heads for a point on its side
// of the player rather than for the player itself, so that the crowd fans out and closes in
// from several directions; near the player it goes for the spot at its reach on its own side.
class ZombieCrowd {
public:
    static float NextSlotAngle();
    static void ResetSlots();
    // Where a zombie at `position` heads for a player at `playerPosition`.
    static glm::vec3 ApproachPoint(const glm::vec3& position, const glm::vec3& playerPosition, float slotAngle,
                                   float reach);

private:
    static int issued_;
};

}  // namespace uf
