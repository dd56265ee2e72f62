#pragma once
#include <cstdint>

namespace uf {

// Counts changes of the object tree: objects made or deleted, moved to another parent or scene,
// reordered, switched on or off in the hierarchy, components added or removed, scenes loaded or
// unloaded. A lookup that walks the tree may keep its answer (or its miss) while the count stays
// the same. Names, tags and enabled flags are not counted: lookups read those afresh.
//
// Structure() leaves out the switching on and off: the shape of the tree and the components on
// it, for lookups that read activity afresh anyway (the widget tree the UI walks).
class HierarchyVersion {
public:
    static std::uint64_t Current() { return value_; }
    static std::uint64_t Structure() { return structure_; }
    static void Bump() {
        ++value_;
        ++structure_;
    }
    // An object switched on or off in the hierarchy; nothing moved, came or went.
    static void BumpActivity() { ++value_; }

private:
    static inline std::uint64_t value_ = 1;
    static inline std::uint64_t structure_ = 1;
};

}  // namespace uf
