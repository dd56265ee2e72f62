#pragma once
#include <string>
#include <vector>

namespace uf {

class Engine;

// Scene and prefab files into live objects. Every problem of a file is reported as
// "file:json-pointer: reason"; a file with any problem changes nothing.
class SceneLoader {
public:
    // Builds the file completely aside; when it is sound, replaces the loaded scenes with it and
    // activates it. Returns the problems (the running scenes stay as they were then).
    static std::vector<std::string> Load(Engine& engine, const std::string& path, int buildIndex);
    // Builds the file aside and throws it away: the checker.
    static std::vector<std::string> Check(Engine& engine, const std::string& path);
    // Installs Load as the engine's scene loader.
    static void Install(Engine& engine);
};

}  // namespace uf
