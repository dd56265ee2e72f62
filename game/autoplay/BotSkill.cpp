/*
 * Blends two fixed sets of traits by a level clamped to 0..1; 0.5 reacts in 0.45 seconds.
 */
#include "game/autoplay/BotSkill.h"

#include <algorithm>

namespace uf {

BotSkill BotSkill::FromLevel(float level) {
    const float s = std::clamp(level, 0.0f, 1.0f);
    const auto mix = [s](float newcomer, float sharp) { return newcomer + (sharp - newcomer) * s; };
    return {mix(0.7f, 0.2f), mix(2.5f, 7.5f), mix(0.45f, 0.12f), s};
}

}  // namespace uf
