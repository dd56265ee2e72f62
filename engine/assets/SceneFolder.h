#pragma once
#include <string>

namespace uf {

class Component;

// The folder of the scene file a component's object was loaded from ("" for objects made in
// code): what file paths in scene data are relative to.
std::string SceneFolderOf(const Component& component);

}  // namespace uf
