#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/RandomStream.h"

namespace uf {

// The seedable random generators of the process, so that a run is repeatable under a seed: the
// game's stream (these calls) and a second one for what only shows (`Effects()`), seeded from
// the same seed so that looks repeat too, but never drawing from the game's.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // a .. b-1; a when b <= a.
    static int Range(int a, int b) { return game_.Range(a, b); }
    // a .. b, both included.
    static float Range(float a, float b) { return game_.Range(a, b); }
    // 0 .. 1, both included.
    static float value() { return game_.value(); }
    static glm::vec3 insideUnitSphere() { return game_.insideUnitSphere(); }
    static glm::vec3 onUnitSphere() { return game_.onUnitSphere(); }
    static glm::vec2 insideUnitCircle() { return game_.insideUnitCircle(); }
    static std::uint32_t NextUInt() { return game_.NextUInt(); }
    // Particles and other purely visual scatter.
    static RandomStream& Effects() { return effects_; }

private:
    static RandomStream game_;
    static RandomStream effects_;
};

}  // namespace uf
