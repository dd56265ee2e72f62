/*
 * Reads typed elements out of a parsed glTF model's buffers as plain numbers. Floats and Integers
 * both go through Locate, which follows the accessor to its buffer view and buffer, checks each
 * link and the byte range, and gives back a start pointer and a stride. They then step through the
 * elements and turn each component into a float with ReadComponent. The object holds only a
 * reference to the model, which must outlive it.
 */
#include "engine/assets/GltfAccessors.h"

#include <cmath>
#include <cstring>
#include "engine/assets/TinyGltf.h"

namespace uf {

namespace {

// Bytes in one component, or 0 for an unknown type, which Locate turns into an error.
int ComponentBytes(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    }
    return 0;
}

// Numbers in one element. Types not listed, such as 2x2 and 3x3 matrices, give 0 and so fail
// Locate's comparison with the count asked for.
int TypeComponents(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT4: return 16;
    }
    return 0;
}

// Reads one component at p, which need not be aligned, hence the copies through memcpy. Normalized
// integers are divided by their type's greatest value, so an unsigned byte of 255 becomes 1.
float ReadComponent(const std::uint8_t* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? p[0] / 255.0f : p[0];
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<std::int8_t>(p[0]);
            // The signed range has one more step below zero than above: -128 / 127 is about
            // -1.008, so it is held at -1.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return static_cast<float>(v);
        }
    }
    return 0.0f;
}

}  // namespace

// Signed, so that a missing accessor (-1) can be told from an empty one (0).
long long GltfAccessors::Count(int accessor) const {
    if (accessor < 0 || static_cast<std::size_t>(accessor) >= model_.accessors.size()) return -1;
    return static_cast<long long>(model_.accessors[static_cast<std::size_t>(accessor)].count);
}

// Resolves an accessor to raw bytes. Each index is checked before it is used, and data, count and
// componentType are written only on success; stride may be set even when the last check fails.
bool GltfAccessors::Locate(int index, int components, const std::uint8_t*& data, std::size_t& stride,
                           std::size_t& count, int& componentType, std::string& error) const {
    const std::string name = "accessor " + std::to_string(index);
    if (index < 0 || static_cast<std::size_t>(index) >= model_.accessors.size()) {
        error = name + " does not exist";
        return false;
    }
    const tinygltf::Accessor& a = model_.accessors[static_cast<std::size_t>(index)];
    // Sparse accessors keep replacement values in separate arrays, which the plain walk over one
    // view would miss.
    if (a.sparse.isSparse) {
        error = name + " is sparse, which is not supported";
        return false;
    }
    if (TypeComponents(a.type) != components) {
        error = name + " has " + std::to_string(TypeComponents(a.type)) + " numbers an element, " +
                std::to_string(components) + " expected";
        return false;
    }
    const int bytes = ComponentBytes(a.componentType);
    if (!bytes) {
        error = name + " has an unknown component type";
        return false;
    }
    // Also bounds what the callers allocate, as they size their output by this count.
    if (a.count > kMaxElements) {
        error = name + " has " + std::to_string(a.count) + " elements, too many";
        return false;
    }
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model_.bufferViews.size()) {
        error = name + " has no buffer view";
        return false;
    }
    const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size()) {
        error = name + " lies in no buffer";
        return false;
    }
    const std::vector<unsigned char>& buffer = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::size_t element = static_cast<std::size_t>(bytes) * static_cast<std::size_t>(components);
    // A stride of 0 means that the elements are packed tightly; interleaved data states its own.
    stride = view.byteStride ? view.byteStride : element;
    // The last element needs only its own bytes, not a whole stride: with 12-byte elements, stride
    // 16, count 3 and offset 4 the end is 4 + 32 + 12 = 48. An empty accessor is set apart because
    // count - 1 would wrap.
    const std::uint64_t end = a.count == 0 ? 0 : a.byteOffset + stride * (a.count - 1) + element;
    // A stride shorter than an element would make elements overlap. The view's offset is compared
    // before it is subtracted, so the difference cannot wrap.
    if (stride < element || view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset ||
        end > view.byteLength) {
        error = name + " reaches past the end of its buffer view";
        return false;
    }
    data = buffer.data() + view.byteOffset + a.byteOffset;
    count = a.count;
    componentType = a.componentType;
    return true;
}

// Writes count * components floats, element after element, whatever the stride in the file was. On
// a bad number out is left partly filled.
bool GltfAccessors::Floats(int index, int components, std::vector<float>& out, std::string& error) const {
    const std::uint8_t* data = nullptr;
    std::size_t stride = 0, count = 0;
    int type = 0;
    if (!Locate(index, components, data, stride, count, type, error)) return false;
    // Locate has checked the index, so it can be used directly here.
    const bool normalized = model_.accessors[static_cast<std::size_t>(index)].normalized;
    const int bytes = ComponentBytes(type);
    out.resize(count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < components; ++c) {
            const float v = ReadComponent(data + i * stride + static_cast<std::size_t>(c * bytes), type, normalized);
            // Float data may hold NaN or infinity, which would spread through the transforms and
            // bounds made from it.
            if (!std::isfinite(v)) {
                error = "accessor " + std::to_string(index) + " holds a number that is not finite";
                return false;
            }
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = v;
        }
    return true;
}

bool GltfAccessors::Integers(int index, int components, std::vector<std::uint32_t>& out, std::string& error) const {
    const std::uint8_t* data = nullptr;
    std::size_t stride = 0, count = 0;
    int type = 0;
    if (!Locate(index, components, data, stride, count, type, error)) return false;
    // Signed and float types are refused, so no negative or fractional value reaches the cast to
    // unsigned below.
    if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
        type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        error = "accessor " + std::to_string(index) + " should hold unsigned integers";
        return false;
    }
    const int bytes = ComponentBytes(type);
    out.resize(count * static_cast<std::size_t>(components));
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < components; ++c) {
            // Normalization is turned off whatever the accessor says, as joint numbers and indices
            // are wanted as stored: 255 stays 255.
            const float v = ReadComponent(data + i * stride + static_cast<std::size_t>(c * bytes), type, false);
            out[i * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)] = static_cast<std::uint32_t>(v);
        }
    return true;
}

}  // namespace uf
