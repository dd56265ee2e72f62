#pragma once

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

    // The cached clip, or nullptr for an unknown name.
    std::shared_ptr<const AudioClip> Get(std::string_view name);

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache_;
};

}  // namespace uf
