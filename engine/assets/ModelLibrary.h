#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/assets/ModelData.h"

namespace uf {

// Every model file the process uses, read once and kept; a file that could not be read keeps
// its error rather than being read again.
class ModelLibrary {
public:
    static ModelLibrary& Instance();

    // `path` relative to `baseFolder` unless absolute. Null with `error` set ("file: reason").
    std::shared_ptr<const ModelData> Load(const std::string& path, const std::string& baseFolder, std::string& error);

    // "file.glb" or "file.glb#Name": the file part and the name part ("" when none).
    static bool IsModelPath(const std::string& nameOrPath);
    static void Split(const std::string& nameOrPath, std::string& file, std::string& name);

private:
    std::map<std::string, std::shared_ptr<const ModelData>> models_;  // by resolved file
    std::map<std::string, std::shared_ptr<const ModelData>> found_;   // by path and base folder asked with
    std::map<std::string, std::string> failures_;
};

}  // namespace uf
