#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/ModelData.h"

namespace uf {

// Binary glTF 2.0 files (.glb, through tinygltf) into models: meshes with normals, picture
// coordinates, vertex colours and base-colour pictures and factors; the node hierarchy; skins of
// up to ModelData::kMaxJoints joints with four weights a vertex; animations (translation,
// rotation and scale; linear or step) as named clips. A damaged or unsupported file (truncated,
// wrong magic, outside references, out-of-range indices, absurd sizes, too many joints) is
// refused with the file and the reason.
class GlbReader {
public:
    struct Result {
        std::shared_ptr<const ModelData> model;
        std::string error;  // "file: reason" when model is null
    };

    static Result Load(const std::string& path);
    // `name` stands for the file in errors and picture names.
    static Result Parse(const std::uint8_t* bytes, std::size_t size, const std::string& name);
};

}  // namespace uf
