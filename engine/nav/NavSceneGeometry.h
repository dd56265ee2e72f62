#pragma once

#include "engine/nav/NavGeometry.h"

namespace uf {

class Collider;
class Engine;

// What the loaded scenes give the navmesh: the solid colliders (enabled, not triggers) of every
// object marked static (scene key "static") that is active in the hierarchy, in world space,
// shaped as the physics world shapes them.
class NavSceneGeometry {
public:
    static NavGeometry Gather(const Engine& engine);
    static void AddCollider(const Collider& collider, NavGeometry& geometry);
};

}  // namespace uf
