#pragma once
#include <string>
#include <string_view>

#include "engine/assets/MeshData.h"

namespace uf {

// Reads the simple mesh files scenes may name (a subset of Wavefront OBJ):
//   v x y z            a position
//   vn x y z           a normal
//   f a b c ...        a polygon (3 or more corners), each "p", "p/t", "p//n" or "p/t/n";
//                      1-based indices, negative ones count back from the last so far
//   # ...              a comment; vt, o, g, s, usemtl, mtllib and l lines are ignored
// Numbers are finite and at most 1e9 in size. Corners without a normal get the face's own (flat shading). Polygons are
// split as fans. Counter-clockwise corners, seen from the front, make the front face.
class MeshFile {
public:
    struct Result {
        MeshData mesh;
        std::string error;  // "label:line: reason"; empty when the mesh was read
        bool ok() const { return error.empty(); }
    };
    static Result Parse(std::string_view text, const std::string& label);
    static Result Load(const std::string& path);

    static constexpr std::size_t kMaxFileBytes = 64u << 20;
    static constexpr std::size_t kMaxVertices = 4u << 20;
    static constexpr float kMaxCoordinate = MeshData::kMaxCoordinate;
};

}  // namespace uf
