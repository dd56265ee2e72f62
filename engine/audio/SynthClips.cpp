#include "engine/audio/SynthClips.h"

#include <algorithm>

namespace uf {
namespace {

struct Entry {
    std::string name;
    SynthClips::Recipe make;
};

// Made on first use: recipes register from static initialisers in any order of files.
std::vector<Entry>& Recipes() {
    static std::vector<Entry> recipes;
    return recipes;
}

std::vector<std::string>& NameList() {
    static std::vector<std::string> names;
    return names;
}

const Entry* FindRecipe(std::string_view name) {
    const auto& recipes = Recipes();
    auto it = std::find_if(recipes.begin(), recipes.end(), [name](const Entry& r) { return r.name == name; });
    return it == recipes.end() ? nullptr : &*it;
}

}  // namespace

bool SynthClips::Register(const char* name, Recipe make) {
    if (!make || FindRecipe(name)) return false;
    Recipes().push_back({name, make});
    NameList().emplace_back(name);
    return true;
}

const std::vector<std::string>& SynthClips::Names() { return NameList(); }

bool SynthClips::Has(std::string_view name) { return FindRecipe(name) != nullptr; }

std::shared_ptr<const AudioClip> SynthClips::Generate(std::string_view name) {
    const Entry* recipe = FindRecipe(name);
    return recipe ? recipe->make().ToClip(recipe->name) : nullptr;
}

std::shared_ptr<const AudioClip> SynthClips::Get(std::string_view name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto clip = Generate(name);
    if (clip) cache_.emplace(std::string(name), clip);
    return clip;
}

}  // namespace uf
