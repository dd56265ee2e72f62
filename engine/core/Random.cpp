#include "engine/core/Random.h"

namespace uf {

namespace {
// Looks are seeded from the game's seed, a fixed distance away, so neither stream repeats the other.
constexpr std::uint64_t kEffectsSeedOffset = 0x5EED0F0E11EC75ull;
}  // namespace

RandomStream Random::game_{};
RandomStream Random::effects_{kEffectsSeedOffset};

void Random::InitState(std::uint64_t seed) {
    game_.Seed(seed);
    effects_.Seed(seed + kEffectsSeedOffset);
}

}  // namespace uf
