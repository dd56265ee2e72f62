#pragma once
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace uf {

// The environment follows the file a level scene was loaded from. Normally the menu's choice
// picked that file, so nothing changes; a run started with `--scene soldiers.json --start 2`
// names the file itself, and plays (and keeps progress) as the soldiers' camp, not as the first
// environment the menu happened to hold.
class EnvironmentFromScene final : public EngineSystem {
public:
    void OnSceneLoaded() override;
    // The position of `file` among `variants` (the same file however spelled), or -1.
    static int IndexOf(const std::string& file, const std::vector<std::string>& variants);
};

}  // namespace uf
