/*
 * Serves the process-wide settings object and searches its tag and layer tables from the front, so
 * the first matching slot wins; LayerMask reads the same layer table through Current().
 */
#include "engine/core/ProjectSettings.h"

#include <algorithm>

namespace uf {

ProjectSettings::ProjectSettings() {
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
}

ProjectSettings& ProjectSettings::Current() {
    static ProjectSettings settings;
    return settings;
}

bool ProjectSettings::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::LayerIndex(const std::string& name) const {
    // Unnamed slots hold an empty string, so an empty name would otherwise match the first of
    // them, slot 3 by default.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

int LayerMask::NameToLayer(const std::string& name) { return ProjectSettings::Current().LayerIndex(name); }

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return "";
    return ProjectSettings::Current().layers[static_cast<std::size_t>(layer)];
}

// Repeated names set the same bit again; with the default layers, "Default" and "UI" give 1 | 32 =
// 33.
int LayerMask::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& n : names)
        if (const int layer = NameToLayer(n); layer >= 0) mask |= 1 << layer;
    return mask;
}

}  // namespace uf
