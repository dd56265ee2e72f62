#pragma once
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"

namespace uf {

class FPSPlayerController;

// What the kits' enemies share about the player: finding the player controller (looked for
// again at most once a second while there is none) and whether it can be seen from an eye
// within a range, walls and props in between (the "Default" and "Obstacle" layers) hiding it.
class PlayerSight {
public:
    static constexpr float kChestHeight = 1.0f;

    // The player, from the cache or a search by type.
    static FPSPlayerController* Find(Ref<FPSPlayerController>& cache, float& nextSearch);
    // The player's chest, what enemies look and shoot at.
    static glm::vec3 Chest(const FPSPlayerController& player);
    static bool Visible(const glm::vec3& eye, const FPSPlayerController& player, float range);
    static int BlockingLayers();
};

}  // namespace uf
