#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace uf {

// The outer checks of a binary glTF file, done before the parser sees it: the header, the
// chunks, the JSON's nesting and numbers (JsonText's limits), and that every buffer view lies
// inside the file's binary chunk. Outside files (buffer
// or picture URIs) are refused: a model is one self-contained file.
class GlbContainer {
public:
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    // Empty when sound; otherwise the reason.
    static std::string Check(const std::uint8_t* bytes, std::size_t size);
};

}  // namespace uf
