#pragma once
#include <compare>

namespace uf {

// Tells pointers of different sources apart: the mouse and finger 0 both report pointer id 0.
struct PointerKey {
    enum class Source { Touch, Mouse, Script };
    Source source = Source::Touch;
    int id = 0;
    auto operator<=>(const PointerKey&) const = default;
};

}  // namespace uf
