#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace uf {

// A seedable xoshiro128** generator. The engine keeps two: the game's (`Random`), whose draws
// decide what happens, and one for looks only (particles), so that a fire's smoke or a blood
// puff never changes what the game draws next.
class RandomStream {
public:
    RandomStream() = default;  // a fixed state until seeded
    explicit RandomStream(std::uint64_t seed);
    void Seed(std::uint64_t seed);
    // a .. b-1; a when b <= a.
    int Range(int a, int b);
    // a .. b, both included.
    float Range(float a, float b);
    // 0 .. 1, both included.
    float value();
    glm::vec3 insideUnitSphere();
    glm::vec3 onUnitSphere();
    glm::vec2 insideUnitCircle();
    std::uint32_t NextUInt();

private:
    std::uint32_t state_[4] = {1, 2, 3, 4};
};

}  // namespace uf
