#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"

namespace uf {

class ParticleSystem;

// What a hit on objects of one tag looks and sounds like.
struct HitEffect {
    UF_RECORD(HitEffect)
    std::string tag;
    Ref<ParticleSystem> effect;       // the model: copied at every hit
    std::vector<std::string> sounds;  // one is picked at random per hit
};

}  // namespace uf
