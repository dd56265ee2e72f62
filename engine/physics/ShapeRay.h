#pragma once
#include <LinearMath/btVector3.h>

class btCollisionShape;

namespace uf {

// Exact ray tests for the solid shapes colliders are made of (spheres, capsules, boxes with their
// rounded margin), in the shape's own space. Bullet answers these with an iterative convex cast,
// which costs more than everything else a bullet's ray does; the shapes have closed forms.
// A ray that starts inside a shape does not hit it. The ray runs from `from` to `to`; a hit is
// the fraction of the way along it and the outward normal there.
class ShapeRay {
public:
    enum class Result { Hit, Miss, Unsupported };

    // Unsupported: a shape without a closed form here (meshes, compounds); ask Bullet.
    static Result Test(const btCollisionShape& shape, const btVector3& from, const btVector3& to, btScalar maxFraction,
                       btScalar& fraction, btVector3& normal);
    static bool Supports(const btCollisionShape& shape);

    // The pieces, also for the tests. Each reports the first entry into the solid at a fraction
    // in [0, maxFraction], or nothing.
    static bool Sphere(const btVector3& from, const btVector3& dir, const btVector3& centre, btScalar radius,
                       btScalar maxFraction, btScalar& fraction, btVector3& normal);
    // A capsule along `axis` (0, 1, 2) through the origin: a cylinder of half length `halfHeight`
    // with a half sphere of `radius` on each end.
    static bool Capsule(const btVector3& from, const btVector3& dir, int axis, btScalar halfHeight, btScalar radius,
                        btScalar maxFraction, btScalar& fraction, btVector3& normal);
    // A box of half extents `core` grown by `radius` all round, its edges and corners rounded.
    static bool RoundedBox(const btVector3& from, const btVector3& dir, const btVector3& core, btScalar radius,
                           btScalar maxFraction, btScalar& fraction, btVector3& normal);
};

}  // namespace uf
