/*
 * Turns one glTF mesh into engine vertices and triangles, appending primitive after primitive to
 * the same MeshData. Build checks the mesh number and hands each primitive to AddPrimitive, which
 * reads and checks the attributes, has PictureOf decode the material's picture, then converts
 * vertices before indices. Smooth normals come last, since they need both the converted positions
 * and the turned triangles. The first failure stops the build and gains the mesh's name on the way
 * out; what was appended by then stays in the output, so a caller must not use it after false.
 */
#include "engine/assets/GltfMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include "engine/assets/TinyGltf.h"

#include "engine/assets/GltfAccessors.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/PictureLibrary.h"

namespace uf {

namespace {

// Applied before `place`, so `place` must already be expressed in the mirrored axes. Positions and
// normals both go through it, or lighting would come from the wrong side.
const glm::vec3 kMirror{-1.0f, 1.0f, 1.0f};

// Gives the attribute's accessor index, or -1 when the primitive doesn't have it.
int Attribute(const tinygltf::Primitive& p, const char* name) {
    const auto it = p.attributes.find(name);
    return it == p.attributes.end() ? -1 : it->second;
}

// Tests the comparison that must hold and negates it, because a NaN makes every comparison false
// and would slip through a plain "greater than" test.
bool WithinReach(const glm::vec3& p) {
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(p[k]) <= MeshData::kMaxCoordinate)) return false;  // NaN fails too
    return true;
}

// The unit vector along `n`, or up when it has none. Scaled to its largest component first, so
// that tiny and huge vectors normalise without their squares underflowing or overflowing.
glm::vec3 UnitOrUp(const glm::vec3& n) {
    // For (3e-30, 4e-30, 0) the squares would vanish in a float; dividing by 4e-30 first gives
    // (0.75, 1, 0), which normalises to (0.6, 0.8, 0).
    const float largest = std::max({std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)});
    if (!(largest > 0.0f) || !std::isfinite(largest)) return {0.0f, 1.0f, 0.0f};
    return glm::normalize(n / largest);
}

// Works only on what lies from `firstVertex` and `firstIndex` on, so earlier primitives keep the
// normals their file gave them. The indices must already be checked and offset into the whole
// mesh, as they are used here unchecked.
void SmoothNormals(MeshData& mesh, std::size_t firstVertex, std::size_t firstIndex) {
    // Vertices start with an up normal, which would tilt the sums if it weren't cleared.
    for (std::size_t v = firstVertex; v < mesh.vertices.size(); ++v) mesh.vertices[v].normal = glm::vec3(0.0f);
    for (std::size_t i = firstIndex; i + 2 < mesh.indices.size(); i += 3) {
        MeshData::Vertex& a = mesh.vertices[mesh.indices[i]];
        MeshData::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        MeshData::Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // large faces count for more and a degenerate one adds nothing.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += face;
        b.normal += face;
        c.normal += face;
    }
    for (std::size_t v = firstVertex; v < mesh.vertices.size(); ++v) {
        glm::vec3& n = mesh.vertices[v].normal;
        // A vertex no triangle uses, or whose faces cancel out, still has a zero sum here and ends
        // up pointing up.
        n = UnitOrUp(n);
    }
}

}  // namespace

// Returns a picture library id, -1 when the material has no base-colour picture (or there is no
// such material), or -2 with `error` set when a picture is named but can't be had. Callers must
// tell -1 from -2: the first is normal, the second fails the build.
int GltfMeshBuilder::PictureOf(int material, std::string& error) {
    if (material < 0 || static_cast<std::size_t>(material) >= model_.materials.size()) return -1;
    const int texture =
        model_.materials[static_cast<std::size_t>(material)].pbrMetallicRoughness.baseColorTexture.index;
    if (texture < 0) return -1;
    if (static_cast<std::size_t>(texture) >= model_.textures.size()) {
        error = "material " + std::to_string(material) + " names a picture that does not exist";
        return -2;
    }
    // glTF goes from material to texture to image, and each step is an index from the file, so
    // each is range-checked before use.
    const int source = model_.textures[static_cast<std::size_t>(texture)].source;
    if (source < 0 || static_cast<std::size_t>(source) >= model_.images.size()) {
        error = "texture " + std::to_string(texture) + " has no picture";
        return -2;
    }
    // These are handed to the decoder as an encoded PNG file, so the model must have been loaded
    // with its images left undecoded.
    const std::vector<unsigned char>& bytes = model_.images[static_cast<std::size_t>(source)].image;
    std::string reason;
    std::optional<RgbaImage> image = ImageDecoder::Decode(bytes.data(), bytes.size(), reason);
    if (!image) {
        error = "picture " + std::to_string(source) + ": " + reason;
        return -2;
    }
    // The name joins the model's path and the image number, such as "#image2" after the path, so
    // materials sharing an image get one id.
    return PictureLibrary::Instance().Add(path_ + "#image" + std::to_string(source), std::move(*image));
}

bool GltfMeshBuilder::Build(int mesh, const glm::mat4& place, int jointCount, int rigidJoint, MeshData& out,
                            std::string& error) {
    if (mesh < 0 || static_cast<std::size_t>(mesh) >= model_.meshes.size()) {
        error = "a node names mesh " + std::to_string(mesh) + ", which does not exist";
        return false;
    }
    const tinygltf::Mesh& m = model_.meshes[static_cast<std::size_t>(mesh)];
    for (std::size_t p = 0; p < m.primitives.size(); ++p)
        if (!AddPrimitive(mesh, p, place, jointCount, rigidJoint, out, error)) {
            error = "mesh \"" + m.name + "\": " + error;
            return false;
        }
    // Set for a rigid part hung on a joint too, since its vertices also carry joint indices. The
    // bounds are not computed here.
    out.jointCount = jointCount;
    return true;
}

bool GltfMeshBuilder::AddPrimitive(int mesh, std::size_t index, const glm::mat4& place, int jointCount, int rigidJoint,
                                   MeshData& out, std::string& error) {
    const tinygltf::Primitive& p = model_.meshes[static_cast<std::size_t>(mesh)].primitives[index];
    // A mode of -1 means none was set, which glTF reads as triangles. Skipping other modes counts
    // as success, so a mesh may come out with no vertices at all.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return true;  // points and lines are not drawn
    std::vector<float> positions, normals, uvs, colors, weights;
    std::vector<std::uint32_t> joints, indices;
    if (!accessors_.Floats(Attribute(p, "POSITION"), 3, positions, error)) return false;
    const std::size_t count = positions.size() / 3;
    // The limit of 1,048,576 holds for the whole mesh, so vertices of earlier primitives count
    // towards it.
    if (out.vertices.size() + count > kMaxVertices) {
        error = "more than " + std::to_string(kMaxVertices) + " vertices";
        return false;
    }
    // A missing attribute succeeds and leaves `values` empty, which the vertex loop takes as "use
    // the default". One that is present must match POSITION's count, because that loop indexes
    // every array by the same vertex number.
    const auto optional = [&](const char* name, int components, std::vector<float>& values) {
        const int a = Attribute(p, name);
        if (a < 0) return true;
        if (accessors_.Count(a) < 0) {
            error = std::string(name) + " names accessor " + std::to_string(a) + ", which does not exist";
            return false;
        }
        if (accessors_.Count(a) != static_cast<long long>(count)) {
            error = std::string(name) + " has another count than POSITION";
            return false;
        }
        return accessors_.Floats(a, components, values, error);
    };
    // A colour accessor that does not exist is refused by the count check below; only look at its type
    // when it is there.
    const int colorAccessor = Attribute(p, "COLOR_0");
    const bool colorExists = colorAccessor >= 0 && static_cast<std::size_t>(colorAccessor) < model_.accessors.size();
    // With three components the vertex loop leaves alpha at 1.
    const int colorComponents =
        colorExists && model_.accessors[static_cast<std::size_t>(colorAccessor)].type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
    if (!optional("NORMAL", 3, normals) || !optional("TEXCOORD_0", 2, uvs) ||
        !optional("COLOR_0", colorComponents, colors))
        return false;
    // A `rigidJoint` overrides the file's own weights, so JOINTS_0 and WEIGHTS_0 are neither
    // needed nor read then.
    const bool skinned = jointCount > 0 && rigidJoint < 0;
    if (skinned) {
        const int a = Attribute(p, "JOINTS_0");
        if (a < 0 || Attribute(p, "WEIGHTS_0") < 0) {
            error = "a skinned mesh without JOINTS_0 and WEIGHTS_0";
            return false;
        }
        // Joints are integers and don't pass through `optional`, so their count is checked
        // separately.
        if (accessors_.Count(a) != static_cast<long long>(count)) {
            error = "JOINTS_0 has another count than POSITION";
            return false;
        }
        if (!accessors_.Integers(a, 4, joints, error) || !optional("WEIGHTS_0", 4, weights)) return false;
    }
    if (p.indices >= 0) {
        if (!accessors_.Integers(p.indices, 1, indices, error)) return false;
    } else {
        // Without indices the vertices form triangles in file order: 0 1 2, 3 4 5 and so on.
        indices.resize(count);
        for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
    }
    // The triangle loop below reads three indices at a time and relies on this.
    if (indices.size() % 3 != 0) {
        error = "the triangles' indices are not a multiple of 3";
        return false;
    }
    const int picture = PictureOf(p.material, error);
    if (picture == -2) return false;
    // A MeshData holds one picture, so the first primitive that has one decides. Pictures of later
    // primitives are still decoded, and a damaged one still fails the build.
    if (picture >= 0 && out.picture < 0) out.picture = picture;
    glm::vec4 factor(1.0f);
    if (p.material >= 0 && static_cast<std::size_t>(p.material) < model_.materials.size()) {
        const std::vector<double>& f =
            model_.materials[static_cast<std::size_t>(p.material)].pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4) factor = glm::vec4(f[0], f[1], f[2], f[3]);
    }
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: with
    // x scaled by 2, a normal's x is halved. `place` must therefore be invertible.
    const glm::mat3 normalPlace = glm::transpose(glm::inverse(glm::mat3(place)));
    // Taken before anything is appended: the offset for this primitive's indices and the start of
    // the range to smooth.
    const std::size_t firstVertex = out.vertices.size(), firstIndex = out.indices.size();
    for (std::size_t v = 0; v < count; ++v) {
        MeshData::Vertex vertex;
        const glm::vec3 pos(positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]);
        vertex.position = glm::vec3(place * glm::vec4(pos * kMirror, 1.0f));
        if (!WithinReach(vertex.position)) {
            error = "vertex " + std::to_string(v) + " lies beyond the largest coordinate, 1e9, or is not a number";
            return false;
        }
        if (!normals.empty()) {
            const glm::vec3 n =
                normalPlace * (glm::vec3(normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]) * kMirror);
            vertex.normal = UnitOrUp(n);
        }
        if (!uvs.empty()) vertex.uv = {uvs[v * 2], uvs[v * 2 + 1]};
        glm::vec4 c(1.0f);
        if (!colors.empty())
            for (int k = 0; k < colorComponents; ++k)
                c[k] = colors[v * static_cast<std::size_t>(colorComponents) + static_cast<std::size_t>(k)];
        vertex.color = c * factor;
        if (skinned) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t j = joints[v * 4 + static_cast<std::size_t>(k)];
                const float w = weights[v * 4 + static_cast<std::size_t>(k)];
                // Only a joint with weight has to exist; slots without weight may hold any number
                // and are set to joint 0 below.
                if (w > 0.0f && j >= static_cast<std::uint32_t>(jointCount)) {
                    error = "a vertex is bound to joint " + std::to_string(j) + " of a skin of " +
                            std::to_string(jointCount);
                    return false;
                }
                vertex.joints[k] = static_cast<std::uint16_t>(w > 0.0f ? j : 0);
                vertex.weights[k] = std::max(w, 0.0f);
                sum += vertex.weights[k];
            }
            // Makes the weights add up to 1: 0.5 and 0.25 become 0.667 and 0.333. With no weight
            // at all the vertex follows joint 0, as every slot was set to it above.
            vertex.weights = sum > 0.0f ? vertex.weights / sum : glm::vec4(1, 0, 0, 0);
        } else if (rigidJoint >= 0) {
            vertex.joints = glm::u16vec4(static_cast<std::uint16_t>(rigidJoint), 0, 0, 0);
            vertex.weights = glm::vec4(1, 0, 0, 0);
        }
        out.vertices.push_back(vertex);
    }
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k)
            if (indices[i + k] >= count) {
                error = "a triangle names vertex " + std::to_string(indices[i + k]) + " of " + std::to_string(count);
                return false;
            }
        // Mirroring x turns every triangle inside out; swapping two corners turns it back.
        out.indices.push_back(static_cast<std::uint32_t>(firstVertex) + indices[i]);
        // With 100 vertices already present, the file's triangle 0 1 2 is stored as 100 102 101.
        out.indices.push_back(static_cast<std::uint32_t>(firstVertex) + indices[i + 2]);
        out.indices.push_back(static_cast<std::uint32_t>(firstVertex) + indices[i + 1]);
    }
    // Runs after the swap, so the cross products point out of the front faces.
    if (normals.empty()) SmoothNormals(out, firstVertex, firstIndex);
    return true;
}

}  // namespace uf
