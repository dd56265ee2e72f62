#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace uf {

// The one seedable random generator of the process (xoshiro128**), so that a run is
// repeatable under a seed.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // a .. b-1; a when b <= a.
    static int Range(int a, int b);
    // a .. b, both included.
    static float Range(float a, float b);
    // 0 .. 1, both included.
    static float value();
    static glm::vec3 insideUnitSphere();
    static glm::vec3 onUnitSphere();
    static glm::vec2 insideUnitCircle();
    static std::uint32_t NextUInt();

private:
    static std::uint32_t state_[4];
};

}  // namespace uf
