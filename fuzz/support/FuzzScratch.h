#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace uf::fuzz {

// The readers that take a path get each input as a file in a private scratch folder. The folder
// links the project's prefabs in, so a scene's "prefabs/..." paths resolve as they do in scenes/.
class FuzzScratch {
public:
    // The scratch folder of this process, made on first use with its prefab link.
    static const std::filesystem::path& Folder();
    // Writes the input to Folder()/name and returns the file's path.
    static std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size);
    // The game's project settings (tags, layers, scenes) and a quiet log: what every scene
    // target needs before its first input.
    static void PrepareGame();
};

}  // namespace uf::fuzz
