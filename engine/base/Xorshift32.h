#pragma once

#include <cstdint>

namespace uf {

// A tiny local generator (Marsaglia's xorshift32) for content made in code — synthesized sounds,
// generated art: a fixed seed gives the same result bit for bit on every run, independent of
// the game's one random stream (`Random`), which play draws from.
class Xorshift32 {
public:
    explicit Xorshift32(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}

    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1), from the top 24 bits so every value is exact in a float.
    float Unit() { return float(Next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1): white noise.
    float Bipolar() { return Unit() * 2.0f - 1.0f; }

private:
    std::uint32_t state_;
};

}  // namespace uf
