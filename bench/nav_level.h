#pragma once
// The benchmark level: 200 m x 200 m of floor with crates, walls, pillars and ramps up to
// platforms, laid out the same on every run.
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/NavGeometry.h"

namespace uf::bench {

class LevelDice {
public:
    float Range(float lo, float hi) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return lo + (hi - lo) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }

private:
    std::uint64_t state_ = 0x9e3779b97f4a7c15ull;
};

inline void Block(NavGeometry& g, glm::vec3 center, glm::vec3 size, float yawDegrees = 0.0f) {
    const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), center), glm::radians(yawDegrees), {0, 1, 0});
    g.AddBox(m, glm::vec3(0.0f), size);
}

inline NavGeometry BenchLevel() {
    NavGeometry g;
    LevelDice dice;
    Block(g, {0, -0.25f, 0}, {200, 0.5f, 200});
    for (int i = 0; i < 100; ++i) {  // crates, on a jittered 10 x 10 grid
        const float x = -90.0f + 18.0f * static_cast<float>(i % 10) + dice.Range(-4, 4);
        const float z = -90.0f + 18.0f * static_cast<float>(i / 10) + dice.Range(-4, 4);
        const float h = dice.Range(0.6f, 3.0f);
        Block(g, {x, h / 2, z}, {dice.Range(1, 6), h, dice.Range(1, 6)}, dice.Range(0, 90));
    }
    for (int i = 0; i < 12; ++i)  // long walls
        Block(g, {dice.Range(-80, 80), 1.25f, dice.Range(-80, 80)}, {24, 2.5f, 0.5f}, dice.Range(0, 180));
    for (int i = 0; i < 20; ++i) {  // pillars
        const glm::vec3 foot{dice.Range(-95, 95), 0.4f, dice.Range(-95, 95)};
        g.AddCapsule(foot, foot + glm::vec3(0, 3, 0), 0.4f);
    }
    for (int i = 0; i < 8; ++i) {  // ramps up to 2 m platforms
        const float x = -70.0f + 20.0f * static_cast<float>(i), z = dice.Range(-60, 60);
        const float run = 2.0f / std::tan(glm::radians(25.0f));
        g.AddTriangle({x, 0, z - 1.5f}, {x, 0, z + 1.5f}, {x + run, 2, z + 1.5f});
        g.AddTriangle({x, 0, z - 1.5f}, {x + run, 2, z + 1.5f}, {x + run, 2, z - 1.5f});
        Block(g, {x + run + 3, 1, z}, {6, 2, 6});
    }
    return g;
}

}  // namespace uf::bench
