#include "kits/zombie/ZombieCrowd.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace uf {

int ZombieCrowd::issued_ = 0;

namespace {

constexpr float kGoldenAngle = 2.39996323f;  // radians: successive slots never line up
constexpr float kFanOut = 0.45f;            // of the remaining distance, how wide the fan
constexpr float kMaxFan = 7.0f;             // metres
constexpr float kCloseIn = 4.0f;            // nearer than this it goes for its reach spot

}  // namespace

float ZombieCrowd::NextSlotAngle() { return kGoldenAngle * static_cast<float>(issued_++ % 1024); }

void ZombieCrowd::ResetSlots() { issued_ = 0; }

glm::vec3 ZombieCrowd::ApproachPoint(const glm::vec3& position, const glm::vec3& playerPosition, float slotAngle,
                                     float reach) {
    glm::vec3 away = position - playerPosition;
    away.y = 0.0f;
    const float distance = glm::length(away);
    const glm::vec3 side(std::cos(slotAngle), 0.0f, std::sin(slotAngle));
    if (distance < kCloseIn) {
        // Its own spot at arm's length, on the side it came from, bent toward its slot.
        glm::vec3 dir = distance > 1e-3f ? away / distance : side;
        dir = glm::normalize(dir * 2.0f + side);
        return playerPosition + dir * (reach * 0.6f);
    }
    const float fan = std::min(kMaxFan, (distance - kCloseIn) * kFanOut);
    // Only the half of the ring that faces the zombie: nobody runs past the player to get round.
    glm::vec3 toward = away / distance;
    glm::vec3 offset = side;
    if (glm::dot(offset, toward) < 0.0f) offset -= 2.0f * glm::dot(offset, toward) * toward;
    return playerPosition + offset * std::max(fan, reach * 0.6f);
}

}  // namespace uf
