#pragma once
#include <string>
#include <vector>

#include "engine/assets/MeshData.h"

namespace uf {

// The shapes every scene can name without a file, generated in code in the sizes scene files
// assume: "cube" (1 unit), "sphere" (diameter 1), "capsule" (height 2, radius 0.5), "cylinder"
// (height 2, diameter 1), "plane" (10 x 10 in x-z, facing +y), "quad" (1 x 1, facing -z).
// All are centred on the origin.
class BuiltinMeshes {
public:
    static const std::vector<std::string>& Names();
    static bool Has(const std::string& name);
    // The shapes with a coarse cut too, for when they are small on screen.
    static bool IsRound(const std::string& name);
    // An empty mesh for an unknown name. `coarse`: fewer segments (round shapes only).
    static MeshData Build(const std::string& name, bool coarse = false);
};

}  // namespace uf
