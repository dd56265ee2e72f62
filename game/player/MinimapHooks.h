#pragma once

namespace uf {

// The minimap's rule of this game: head colliders (a zombie's, a dog's, a soldier's) and
// anything marked NoMinimapIcon get no icon; their bodies carry it. Installed at start-up.
class MinimapHooks {
public:
    static bool Install();
};

}  // namespace uf
