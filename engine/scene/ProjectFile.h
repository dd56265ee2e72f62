#pragma once
#include <string>
#include <vector>

namespace uf {

class ProjectSettings;

// Reads scenes/project.json into `settings`. Returns the problems as "file:pointer: reason";
// `settings` is changed only when there are none.
std::vector<std::string> LoadProjectFile(const std::string& path, ProjectSettings& settings);

// The project file to use when none is given: ./scenes/project.json, then the source tree's.
std::string DefaultProjectFile();

}  // namespace uf
