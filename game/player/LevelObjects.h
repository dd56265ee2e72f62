#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"

namespace uf {

class Transform;

// The objects of one level of the checkpoint scene, one per checkpoint in the order of travel.
// The first comes on when the level starts, and the player starts the level where it stands.
struct LevelObjects {
    UF_RECORD(LevelObjects)

    std::vector<Ref<Transform>> GO;
};

}  // namespace uf
