/*
 * Folds bytes one by one into a running 64-bit state, so calls add up and their order matters, and
 * formats a digest as text.
 */
#include "engine/nav/NavHasher.h"

#include <cstdio>

namespace uf {

void NavHasher::Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint64_t h = state_;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    state_ = h;
}

std::string NavHasher::Hex(std::uint64_t digest) {
    // Sixteen digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

}  // namespace uf
