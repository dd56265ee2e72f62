#pragma once
#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace uf {

// The project's tables (scenes by build index, tags, named layers) and physics settings.
class ProjectSettings {
public:
    std::vector<std::string> scenes;  // paths, resolved against the project folder
    // By build index: the files an index may stand for when the project lists several (the
    // first is also in `scenes`); empty for an index with one file.
    std::vector<std::vector<std::string>> sceneVariants;
    std::vector<std::string> tags{"Untagged"};
    std::array<std::string, 32> layers{};
    float fixedDeltaTime = 0.02f;
    bool queriesHitTriggers = true;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    ProjectSettings();
    static ProjectSettings& Current();

    bool HasTag(const std::string& tag) const;
    int LayerIndex(const std::string& name) const;  // -1 when unknown
};

// Layer names and masks, from the project's layer table.
class LayerMask {
public:
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static int GetMask(const std::vector<std::string>& names);
};

}  // namespace uf
