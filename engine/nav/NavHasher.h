#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace uf {

// A 64-bit FNV-1a digest. Names the cached navmesh of a level: the same geometry and bake
// settings give the same name on every run and machine of the same byte order.
class NavHasher {
public:
    void Bytes(const void* data, std::size_t size);
    template <class T>
    void Value(const T& value) {
        Bytes(&value, sizeof value);
    }
    template <class T>
    void Values(const std::vector<T>& values) {
        Value(values.size());
        if (!values.empty()) Bytes(values.data(), values.size() * sizeof(T));
    }
    std::uint64_t digest() const { return state_; }
    // The digest as 16 lower-case hex digits.
    static std::string Hex(std::uint64_t digest);

private:
    std::uint64_t state_ = 14695981039346656037ull;
};

}  // namespace uf
