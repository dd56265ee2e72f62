#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBuffer.h"

namespace uf {

// Sounds made in code, by name. The engine holds only the building blocks (SynthKit); the game
// registers its recipes (game/audio/SoundRecipes), each with a fixed seed so that every
// generation is identical bit for bit. Get builds a clip the first time it is asked for and then
// hands out the same shared clip; Generate always builds a new one. Main thread only.
//
// Once the game has stamped its recipes (a digest of the code that makes them), Get also keeps
// what it built in the cache folder and takes it from there on later runs: the long music and
// ambience beds cost a few milliseconds to read instead of a quarter second each to make. The
// same code on the same build gives the same stamp, so a cached sound is the sound the recipe
// makes; any edit to a recipe changes the stamp and the old files are simply not used.
class SynthClips {
public:
    using Recipe = SynthBuffer (*)();

    // Adds a recipe under `name` (from a static initialiser); a name taken already keeps its
    // first recipe and false is returned.
    static bool Register(const char* name, Recipe make);

    // The registered names, in registration order.
    static const std::vector<std::string>& Names();
    static bool Has(std::string_view name);
    // A fresh clip, or nullptr for an unknown name.
    static std::shared_ptr<const AudioClip> Generate(std::string_view name);

    // The digest of the recipes' code; 0 (the default) keeps nothing between runs.
    static void SetRecipeStamp(std::uint64_t stamp);
    static std::uint64_t RecipeStamp();
    // Where clips are kept between runs (SynthClipCache::DefaultDirectory() unless set; empty
    // for nowhere).
    static void SetCacheDirectory(std::string directory);
    static const std::string& CacheDirectory();
    // The cache file's key of a recipe: the stamp and the name.
    static std::uint64_t CacheKey(std::string_view name);

    // The cached clip, or nullptr for an unknown name.
    std::shared_ptr<const AudioClip> Get(std::string_view name);
    // Lets go of the clips nobody else holds when they can be read back from the cache folder
    // (a level's minute of music is megabytes); without the folder they are kept, since making
    // one again costs a quarter second.
    void ReleaseUnused();

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;
};

}  // namespace uf
