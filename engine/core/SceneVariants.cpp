/*
 * Chooses the scene file for a build index by asking an optional installed callback, with the
 * first file as fallback.
 */
#include "engine/core/SceneVariants.h"

namespace uf {

SceneVariants::Chooser& SceneVariants::chooser() {
    static Chooser choose;
    return choose;
}

const std::string& SceneVariants::Pick(const std::vector<std::string>& variants, int buildIndex, std::string& problem) {
    static const std::string none;
    if (variants.empty()) return none;
    const int choice = chooser() ? chooser()(buildIndex) : 0;
    // With two variants, choices 0 and 1 pass; 2 or -1 fills problem and loads the first file.
    if (choice < 0 || static_cast<std::size_t>(choice) >= variants.size()) {
        problem = "scene " + std::to_string(buildIndex) + " has no variant " + std::to_string(choice) + " (it has " +
                  std::to_string(variants.size()) + "): loading " + variants.front();
        return variants.front();
    }
    return variants[static_cast<std::size_t>(choice)];
}

}  // namespace uf
