#include "kits/zombie/ZombieCrowd.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace uf {

int ZombieCrowd::issued_ = 0;

namespace {

constexpr float kGoldenAngle = 2.39996323f;  // radians: successive slots never line up
constexpr float kFanOut = 0.45f;             // of the remaining distance, how wide the fan
constexpr float kMaxFan = 7.0f;              // metres
constexpr float kCloseIn = 4.0f;             // nearer than this it makes for its own spot
constexpr float kFlankRadius = 2.4f;         // how wide it circles the player to get there
constexpr float kSpotOfReach = 0.7f;         // its spot, in parts of its reach from the player
constexpr float kOnItsSide = 0.5f;           // within 60 degrees of its spot it goes straight in

}  // namespace

float ZombieCrowd::NextSlotAngle() { return kGoldenAngle * static_cast<float>(issued_++ % 1024); }

void ZombieCrowd::ResetSlots() { issued_ = 0; }

glm::vec3 ZombieCrowd::ApproachPoint(const glm::vec3& position, const glm::vec3& playerPosition, float slotAngle,
                                     float reach) {
    glm::vec3 away = position - playerPosition;
    away.y = 0.0f;
    const float distance = glm::length(away);
    const glm::vec3 side(std::cos(slotAngle), 0.0f, std::sin(slotAngle));
    const glm::vec3 bearing = distance > 1e-3f ? away / distance : side;
    const float facing = glm::dot(side, bearing);  // 1: its side faces the zombie
    if (distance >= kCloseIn) {
        // Far off: fan out over the half of the ring that faces it, nobody runs past the player.
        const float fan = std::min(kMaxFan, (distance - kCloseIn) * kFanOut);
        const glm::vec3 offset = facing < 0.0f ? side - 2.0f * facing * bearing : side;
        return playerPosition + offset * std::max(fan, kFlankRadius);
    }
    if (facing >= kOnItsSide) return playerPosition + side * (reach * kSpotOfReach);
    // Its spot is round the other side: circle the player toward it, outside the bites.
    glm::vec3 around = side - facing * bearing;
    const float length = glm::length(around);
    around = length > 1e-3f ? around / length : glm::vec3(-bearing.z, 0.0f, bearing.x);
    return playerPosition + glm::normalize(bearing * 0.35f + around) * kFlankRadius;
}

}  // namespace uf
