#pragma once

#include "engine/nav/NavGeometry.h"

namespace uf {

class Engine;

// What the loaded scenes give the navmesh: the solid colliders of every object marked static
// (scene key "static") that is active in the hierarchy, in world space.
class NavSceneGeometry {
public:
    static NavGeometry Gather(const Engine& engine);
};

}  // namespace uf
