#include "engine/audio/SynthClips.h"

#include <algorithm>
#include <array>

#include "engine/audio/SynthCreatures.h"
#include "engine/audio/SynthInterface.h"
#include "engine/audio/SynthMusic.h"
#include "engine/audio/SynthWeapons.h"

namespace uf {
namespace {

struct Recipe {
    const char* name;
    SynthBuffer (*make)();
};

constexpr std::array<Recipe, 16> kRecipes{{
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
}};

const Recipe* FindRecipe(std::string_view name) {
    auto it = std::find_if(kRecipes.begin(), kRecipes.end(), [name](const Recipe& r) { return r.name == name; });
    return it == kRecipes.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<std::string>& SynthClips::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const Recipe& r : kRecipes) list.emplace_back(r.name);
        return list;
    }();
    return names;
}

bool SynthClips::Has(std::string_view name) { return FindRecipe(name) != nullptr; }

std::shared_ptr<const AudioClip> SynthClips::Generate(std::string_view name) {
    const Recipe* recipe = FindRecipe(name);
    return recipe ? recipe->make().ToClip(recipe->name) : nullptr;
}

std::shared_ptr<const AudioClip> SynthClips::Get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto clip = Generate(name);
    if (clip) cache_.emplace(std::string(name), clip);
    return clip;
}

}  // namespace uf
