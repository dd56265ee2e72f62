/*
 * Hands the game's synthesized sounds to SynthClips under their names while the program's static
 * objects are being built. A table pairs each name with the function that makes the sound, a loop
 * registers the pairs, and the combined result stays in a constant that the public query returns.
 * Nothing here calls the recipe functions; they are only passed on. SynthClips must therefore
 * already be usable during static initialisation.
 */
#include "game/audio/SoundRecipes.h"

#include <array>

#include "engine/audio/SynthClips.h"
#include "game/audio/SynthAmbience.h"
#include "game/audio/SynthCreatures.h"
#include "game/audio/SynthInterface.h"
#include "game/audio/SynthLevelMusic.h"
#include "game/audio/SynthMusic.h"
#include "game/audio/SynthVoices.h"
#include "game/audio/SynthWeapons.h"

namespace uf {
namespace {

// The table's stated size has to match its rows: an extra row fails to compile, while a missing
// one leaves a last entry with a null name.
struct Recipe {
    const char* name;
    SynthClips::Recipe make;
};

// In this order, which is the order SynthClips lists them.
constexpr std::array<Recipe, 27> kRecipes{{
    {"gunshot_pistol", synth::GunshotPistol},
    {"gunshot_rifle", synth::GunshotRifle},
    {"gunshot_shotgun", synth::GunshotShotgun},
    {"empty_click", synth::EmptyClick},
    {"reload", synth::Reload},
    {"knife_swing", synth::KnifeSwing},
    {"explosion", synth::Explosion},
    {"zombie_groan", synth::ZombieGroan},
    {"zombie_scream", synth::ZombieScream},
    {"dog_bark", synth::DogBark},
    {"bite", synth::Bite},
    {"footstep", synth::Footstep},
    {"ui_click", synth::UiClick},
    {"purchase", synth::Purchase},
    {"music_menu", synth::MusicMenu},
    {"ambience_level", synth::AmbienceLevel},
    {"music_streets", synth::MusicStreets},
    {"music_area51", synth::MusicArea51},
    {"music_camp", synth::MusicCamp},
    {"music_checkpoint", synth::MusicCheckpoint},
    {"music_bonus", synth::MusicBonus},
    {"ambience_base", synth::AmbienceBase},
    {"ambience_camp", synth::AmbienceCamp},
    {"music_forest", synth::MusicForest},
    {"ambience_forest", synth::AmbienceForest},
    {"player_hurt", synth::PlayerHurt},
    {"radio_voice", synth::RadioVoice},
}};

#ifndef UF_SYNTH_DIGEST
#define UF_SYNTH_DIGEST 0  // a build without the digest keeps nothing between runs
#endif

bool RegisterAll() {
    SynthClips::SetRecipeStamp(UF_SYNTH_DIGEST);
    bool all = true;
    // Register stands before `&& all` so it still runs after an earlier failure; the other way
    // round, one refused name would skip the rest.
    for (const Recipe& r : kRecipes) all = SynthClips::Register(r.name, r.make) && all;
    return all;
}

// This initializer is what triggers the registration. Code in another source file that asks during
// its own static initialisation may still read false.
const bool registered = RegisterAll();

}  // namespace

bool SoundRecipes::Registered() { return registered; }

}  // namespace uf
