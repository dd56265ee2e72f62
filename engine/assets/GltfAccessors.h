#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tinygltf {
class Model;
}

namespace uf {

// Reads a glTF accessor's elements as numbers, checking that every byte it names lies inside its
// buffer view, that its element type is the one asked for, and that it is not absurdly long.
class GltfAccessors {
public:
    static constexpr std::size_t kMaxElements = 4u << 20;

    explicit GltfAccessors(const tinygltf::Model& model) : model_(model) {}

    // `components` numbers per element (1 scalar, 2..4 vectors, 16 a 4x4 matrix), as floats:
    // normalized integers scaled to 0..1, others as they are. False with `error` on a fault.
    bool Floats(int accessor, int components, std::vector<float>& out, std::string& error) const;
    // Unsigned integer elements (indices, joints), `components` each.
    bool Integers(int accessor, int components, std::vector<std::uint32_t>& out, std::string& error) const;
    // How many elements the accessor has, -1 when there is no such accessor.
    long long Count(int accessor) const;

private:
    bool Locate(int accessor, int components, const std::uint8_t*& data, std::size_t& stride, std::size_t& count,
                int& componentType, std::string& error) const;

    const tinygltf::Model& model_;
};

}  // namespace uf
