/*
 * Turns a 64-bit seed into four 32-bit state words and draws numbers, ranges and random points
 * from them. After seeding, NextUInt is the one place that advances the state; the other draws are
 * built on it, so a seed repeats its results only if the same calls come in the same order.
 */
#include "engine/core/RandomStream.h"

#include <cmath>

namespace uf {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

RandomStream::RandomStream(std::uint64_t seed) { Seed(seed); }

void RandomStream::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix(x), b = SplitMix(x);
    state_[0] = static_cast<std::uint32_t>(a);
    state_[1] = static_cast<std::uint32_t>(a >> 32);
    state_[2] = static_cast<std::uint32_t>(b);
    state_[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would stay zero under the xors, shifts and rotation, and every draw would
    // be 0.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

std::uint32_t RandomStream::NextUInt() {
    const std::uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

int RandomStream::Range(int a, int b) {
    if (b <= a) return a;
    // Widened before subtracting, since b - a can exceed an int. The multiply and shift then scale
    // the draw to 0 .. span-1: for span 6, a draw of 0x80000000 gives 3.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    const std::uint64_t pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(pick));
}

float RandomStream::value() {
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;  // 24 bits, both ends reachable
}

float RandomStream::Range(float a, float b) {
    const float v = a + (b - a) * value();
    // Rounding must not leave the closed range.
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

glm::vec3 RandomStream::insideUnitSphere() {
    // Points outside the ball are thrown away and redrawn, so one call uses three draws or a
    // larger multiple of three.
    for (;;) {
        // Drawn last coordinate first, as the game always has; spelled out because the order of
        // a call's arguments is the compiler's choice, and a seed must give the same points.
        const float z = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float x = Range(-1.0f, 1.0f);
        const glm::vec3 p(x, y, z);
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec3 RandomStream::onUnitSphere() {
    for (;;) {
        const glm::vec3 p = insideUnitSphere();
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // Points too near the centre are redrawn, as dividing by a zero or tiny length gives no
        // reliable direction.
        if (len > 1e-4f) return p / len;
    }
}

glm::vec2 RandomStream::insideUnitCircle() {
    for (;;) {
        const float y = Range(-1.0f, 1.0f);  // last coordinate first, as for the sphere
        const float x = Range(-1.0f, 1.0f);
        const glm::vec2 p(x, y);
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace uf
