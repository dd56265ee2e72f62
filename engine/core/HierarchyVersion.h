#pragma once
#include <cstdint>

namespace uf {

// Counts changes of the object tree: objects made or deleted, moved to another parent or scene,
// reordered, switched on or off in the hierarchy, components added or removed, scenes loaded or
// unloaded. A lookup that walks the tree may keep its answer (or its miss) while the count stays
// the same. Names, tags and enabled flags are not counted: lookups read those afresh.
class HierarchyVersion {
public:
    static std::uint64_t Current() { return value_; }
    static void Bump() { ++value_; }

private:
    static inline std::uint64_t value_ = 1;
};

}  // namespace uf
