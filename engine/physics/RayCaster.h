#pragma once
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

struct btDbvtBroadphase;

namespace uf {

// A ray through the world as Bullet's own ray test makes it, but cheaper where bullets spend
// their time: the broadphase's trees are walked nearest box first and stop at the nearest hit
// found so far (Bullet visits every box along the whole ray), and spheres, capsules and boxes are
// met with closed-form tests (ShapeRay) instead of an iterative convex cast. Other shapes (meshes)
// go to Bullet's test. Hits reach the callback as Bullet reports them: fraction, world normal,
// and a compound's child index in the shape info.
class RayCaster {
public:
    static void Cast(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& result);

private:
    static void TestObject(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                           btCollisionWorld::RayResultCallback& result);
    static bool TestCompound(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                             btCollisionWorld::RayResultCallback& result);
};

}  // namespace uf
