/*
 * Keeps a process-wide table of named recipes and turns a name into a clip. Get looks in its own
 * map, then in the cache folder, and runs the recipe last, filling the earlier stages on the way
 * back. Recipes, stamp and folder are shared by all instances, while the map belongs to each one.
 * The stamp has to be set before a Get for that call to use the folder.
 */
#include "engine/audio/SynthClips.h"

#include <algorithm>
#include <optional>

#include "engine/audio/SynthClipCache.h"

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

// Grows in step with Recipes(), so Names() can return a reference instead of building a list.
std::vector<std::string>& NameList() {
    static std::vector<std::string> names;
    return names;
}

// The pointer goes into the vector, so a later Register may invalidate it; use it at once and
// don't store it.
const Entry* FindRecipe(std::string_view name) {
    const auto& recipes = Recipes();
    auto it = std::find_if(recipes.begin(), recipes.end(), [name](const Entry& r) { return r.name == name; });
    return it == recipes.end() ? nullptr : &*it;
}

std::uint64_t& Stamp() {
    static std::uint64_t stamp = 0;
    return stamp;
}

// Unset and empty differ: unset means the default folder is still to be looked up, empty means no
// folder.
std::optional<std::string>& ChosenDirectory() {
    static std::optional<std::string> directory;
    return directory;
}

}  // namespace

void SynthClips::SetRecipeStamp(std::uint64_t stamp) { Stamp() = stamp; }

std::uint64_t SynthClips::RecipeStamp() { return Stamp(); }

void SynthClips::SetCacheDirectory(std::string directory) { ChosenDirectory() = std::move(directory); }

const std::string& SynthClips::CacheDirectory() {
    if (!ChosenDirectory()) ChosenDirectory() = SynthClipCache::DefaultDirectory();
    return *ChosenDirectory();
}

std::uint64_t SynthClips::CacheKey(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a over the stamp's bytes, then the name
    auto mix = [&h](unsigned char byte) { h = (h ^ byte) * 1099511628211ull; };
    // Shifting takes the stamp's low byte first whatever the machine's byte order, so the key
    // doesn't depend on it.
    for (int i = 0; i < 8; ++i) mix(static_cast<unsigned char>(Stamp() >> (8 * i)));
    for (char c : name) mix(static_cast<unsigned char>(c));
    return h;
}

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
    const Entry* recipe = FindRecipe(name);
    if (!recipe) return nullptr;
    // When nothing is to be kept, the file cache gets an empty directory, which makes Load and
    // Store return at once; key 0 then never reaches a file.
    const bool keep = Stamp() != 0 && !CacheDirectory().empty();
    const SynthClipCache files(keep ? CacheDirectory() : std::string());
    const std::uint64_t key = keep ? CacheKey(name) : 0;
    std::shared_ptr<const AudioClip> clip = files.Load(key, recipe->name);
    if (!clip) {
        clip = recipe->make().ToClip(recipe->name);
        // The result is ignored on purpose: if the write fails, the clip is still good and a later
        // run makes it again.
        files.Store(key, *clip);
    }
    cache_.emplace(std::string(name), clip);
    return clip;
}

void SynthClips::ReleaseUnused() {
    if (Stamp() == 0 || CacheDirectory().empty()) return;
    // A count of 1 means this map holds the last reference, so erasing frees the samples.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace uf
