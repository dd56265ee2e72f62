/*
 * Finds where a ray first enters a sphere, capsule or rounded box by solving for it directly. Test
 * picks the solid from Bullet's shape type; each solid's function has MakeRay turn the endpoints
 * into a unit direction and a reach, looks for the nearest entry as a length, and lets Report turn
 * that back into a fraction. Capsules and rounded boxes are split into overlapping simpler pieces
 * of which the nearest entry wins, which holds only because starts inside the solid are turned
 * away first.
 */
#include "engine/physics/ShapeRay.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace uf {

namespace {

// In doubles and in units of length along a unit direction: a bullet's ray can be a kilometre
// long, and the quadratics of a few centimetres of margin lose their digits in floats.
using V = glm::dvec3;

struct Ray {
    V origin;
    V dir;  // unit length
    // How far along `dir` a hit may lie, as a length: the fraction limit times the ray's full
    // length.
    double reach;
};

struct Entry {
    double at = 0.0;
    V normal{0.0};
};

V ToV(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The first entry into a sphere from outside it.
bool EnterSphere(const Ray& ray, const V& centre, double radius, Entry& out) {
    const V toCentre = centre - ray.origin;
    const double along = glm::dot(toCentre, ray.dir);
    const V nearest = ray.origin + along * ray.dir - centre;
    // Half the chord, squared: negative when the line passes wide of the sphere. From (-5, 0, 0)
    // along +x at a unit sphere around the origin, along = 5, h2 = 1 and the entry is at 4.
    const double h2 = radius * radius - glm::dot(nearest, nearest);
    if (h2 < 0.0) return false;
    const double at = along - std::sqrt(h2);
    if (at < 0.0 || at > ray.reach) return false;
    out.at = at;
    out.normal = (ray.origin + at * ray.dir - centre) / radius;
    return true;
}

// The first entry through the round side of a cylinder along `axis` whose line passes through
// `line` (its `axis` component is where the middle of the cylinder is).
bool EnterCylinderSide(const Ray& ray, int axis, const V& line, double halfLength, double radius, Entry& out) {
    V o = ray.origin - line;
    V d = ray.dir;
    const double alongStart = o[axis];
    // Without the axis components this is a ray against a circle. `d` is not made unit length
    // again, so `at` stays a length along the full ray.
    o[axis] = 0.0;
    d[axis] = 0.0;
    const double a = glm::dot(d, d);
    if (a < 1e-18) return false;  // along the axis: the ends decide
    const double b = glm::dot(o, d);
    const double c = glm::dot(o, o) - radius * radius;
    if (c < 0.0) return false;  // starts within the round side's reach: not an entry through it
    const double discriminant = b * b - a * c;
    if (discriminant < 0.0) return false;
    const double at = (-b - std::sqrt(discriminant)) / a;
    if (at < 0.0 || at > ray.reach) return false;
    // The root lies on an endless cylinder; it counts only between the two ends. Entries past them
    // are for the callers' other pieces to find.
    if (std::abs(alongStart + at * ray.dir[axis]) > halfLength) return false;
    out.at = at;
    out.normal = (o + at * d) / radius;
    return true;
}

// The first entry into a box around the origin; false also when the ray starts inside it.
bool EnterBox(const Ray& ray, const V& half, Entry& out) {
    double enter = -1e300, leave = 1e300;
    int enterAxis = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would give infinities, or NaN for a start on a
        // face. The ray stays between the two faces or misses the box.
        if (ray.dir[i] == 0.0) {
            if (std::abs(ray.origin[i]) > half[i]) return false;
            continue;
        }
        const double inverse = 1.0 / ray.dir[i];
        double near = (-half[i] - ray.origin[i]) * inverse;
        double far = (half[i] - ray.origin[i]) * inverse;
        if (near > far) std::swap(near, far);
        // The ray is in the box once it has crossed the last of the near faces, and that face
        // gives the normal. With half 1, from x = -3 along +x, near is 2 and far is 4.
        if (near > enter) {
            enter = near;
            enterAxis = i;
        }
        leave = std::min(leave, far);
    }
    // A negative `enter` means the ray starts inside or the box is behind it; `enter` past `leave`
    // means it left one pair of faces before reaching another.
    if (enter < 0.0 || enter > leave || enter > ray.reach) return false;
    out.at = enter;
    out.normal = V(0.0);
    out.normal[enterAxis] = ray.dir[enterAxis] > 0.0 ? -1.0 : 1.0;
    return true;
}

// Ties keep the earlier entry. Callers fill `candidate` while computing `found` in the same call;
// as a reference it is read only after that.
void KeepNearer(bool found, const Entry& candidate, bool& any, Entry& best) {
    if (!found || (any && candidate.at >= best.at)) return;
    best = candidate;
    any = true;
}

bool InsideRoundedBox(const V& p, const V& core, double radius) {
    // Compares the signed distance to the core with the radius. Core 1, radius 0.1 and p = (1.05,
    // 0, 0) give q = (0.05, -1, -1), so outside = 0.05 and the point is inside.
    const V q = glm::abs(p) - core;
    const double outside = glm::length(glm::max(q, V(0.0)));
    const double inside = std::min(std::max({q.x, q.y, q.z}), 0.0);
    return outside + inside < radius;
}

// Every piece of the rounded box: three slabs, twelve edges, eight corners; the nearest entry.
bool EnterRoundedBoxPieces(const Ray& ray, const V& core, double radius, Entry& out) {
    // The ray must start outside the rounded box. It is then outside each piece too, so the
    // nearest entry into a piece lies on the surface of the whole.
    bool any = false;
    Entry e;
    for (int axis = 0; axis < 3; ++axis) {
        V slab = core;
        slab[axis] += radius;
        KeepNearer(EnterBox(ray, slab, e), e, any, out);
        const int b = (axis + 1) % 3, c = (axis + 2) % 3;
        for (int corner = 0; corner < 4; ++corner) {
            V line(0.0);
            line[b] = corner & 1 ? core[b] : -core[b];
            line[c] = corner & 2 ? core[c] : -core[c];
            KeepNearer(EnterCylinderSide(ray, axis, line, core[axis], radius, e), e, any, out);
        }
    }
    for (int corner = 0; corner < 8; ++corner) {
        const V centre(corner & 1 ? core.x : -core.x, corner & 2 ? core.y : -core.y, corner & 4 ? core.z : -core.z);
        KeepNearer(EnterSphere(ray, centre, radius, e), e, any, out);
    }
    return any;
}

bool EnterRoundedBox(const Ray& ray, const V& core, double radius, Entry& out) {
    if (InsideRoundedBox(ray.origin, core, radius)) return false;
    const V outer = core + V(radius);
    Entry box;
    // Near a corner a start can be within the outer box yet outside the rounding: with core 1 and
    // radius 0.1, (1.09, 1.09, 1.09) is about 0.156 from the core. EnterBox reports nothing from
    // there, so the pieces decide.
    const bool startsInBox = glm::all(glm::lessThanEqual(glm::abs(ray.origin), outer));
    if (!startsInBox) {
        if (!EnterBox(ray, outer, box)) return false;
        // Most rays meet a flat face: where they enter the outer box is on the rounded box.
        const V at = glm::abs(ray.origin + box.at * ray.dir);
        // Counts the directions across the face in which the point lies past the core. There the
        // rounding has cut the outer box away, so the point may not be on the solid.
        int beyond = 0;
        for (int i = 0; i < 3; ++i)
            if (box.normal[i] == 0.0 && at[i] > core[i]) ++beyond;
        if (beyond == 0) {
            out = box;
            return true;
        }
    }
    return EnterRoundedBoxPieces(ray, core, radius, out);
}

bool EnterCapsule(const Ray& ray, int axis, double halfHeight, double radius, Entry& out) {
    V end(0.0);
    end[axis] = halfHeight;
    // Inside when nearer the segment than the radius.
    V nearest(0.0);
    nearest[axis] = std::clamp(ray.origin[axis], -halfHeight, halfHeight);
    if (glm::dot(ray.origin - nearest, ray.origin - nearest) < radius * radius) return false;
    bool any = false;
    Entry e;
    // The cylinder's flat ends need no test: they lie within the two spheres, which have the same
    // radius.
    KeepNearer(EnterCylinderSide(ray, axis, V(0.0), halfHeight, radius, e), e, any, out);
    KeepNearer(EnterSphere(ray, end, radius, e), e, any, out);
    KeepNearer(EnterSphere(ray, -end, radius, e), e, any, out);
    return any;
}

bool MakeRay(const btVector3& from, const btVector3& to, btScalar maxFraction, Ray& ray, double& length) {
    const V delta = ToV(to) - ToV(from);
    length = glm::length(delta);
    // Written this way round so that a NaN length fails too; a zero length has no direction to
    // divide out.
    if (!(length > 0.0) || !std::isfinite(length)) return false;
    ray = {ToV(from), delta / length, static_cast<double>(maxFraction) * length};
    return true;
}

// An entry at 4 on a ray 10 long becomes the fraction 0.4. On a miss `fraction` and `normal` keep
// what they held.
bool Report(bool found, const Entry& entry, double length, btScalar& fraction, btVector3& normal) {
    if (!found) return false;
    fraction = static_cast<btScalar>(entry.at / length);
    normal = btVector3(static_cast<btScalar>(entry.normal.x), static_cast<btScalar>(entry.normal.y),
                       static_cast<btScalar>(entry.normal.z));
    return true;
}

}  // namespace

bool ShapeRay::Supports(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

ShapeRay::Result ShapeRay::Test(const btCollisionShape& shape, const btVector3& from, const btVector3& to,
                                btScalar maxFraction, btScalar& fraction, btVector3& normal) {
    bool hit = false;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            hit = Sphere(from, to - from, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius(),
                         maxFraction, fraction, normal);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            hit = Capsule(from, to - from, capsule.getUpAxis(), capsule.getHalfHeight(), capsule.getRadius(),
                          maxFraction, fraction, normal);
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            // Core and margin add up to the box's full half extents: 0.5 with a margin of 0.04 is
            // a core of 0.46 rounded by 0.04.
            hit = RoundedBox(from, to - from, box.getHalfExtentsWithoutMargin(), box.getMargin(), maxFraction, fraction,
                             normal);
            break;
        }
        default: return Result::Unsupported;
    }
    return hit ? Result::Hit : Result::Miss;
}

bool ShapeRay::Sphere(const btVector3& from, const btVector3& dir, const btVector3& centre, btScalar radius,
                      btScalar maxFraction, btScalar& fraction, btVector3& normal) {
    Ray ray;
    double length = 0.0;
    if (!MakeRay(from, from + dir, maxFraction, ray, length)) return false;
    const V c = ToV(centre);
    if (glm::dot(ray.origin - c, ray.origin - c) < double(radius) * radius) return false;  // starts inside
    Entry entry;
    return Report(EnterSphere(ray, c, radius, entry), entry, length, fraction, normal);
}

bool ShapeRay::Capsule(const btVector3& from, const btVector3& dir, int axis, btScalar halfHeight, btScalar radius,
                       btScalar maxFraction, btScalar& fraction, btVector3& normal) {
    Ray ray;
    double length = 0.0;
    if (axis < 0 || axis > 2 || !MakeRay(from, from + dir, maxFraction, ray, length)) return false;
    Entry entry;
    return Report(EnterCapsule(ray, axis, halfHeight, radius, entry), entry, length, fraction, normal);
}

bool ShapeRay::RoundedBox(const btVector3& from, const btVector3& dir, const btVector3& core, btScalar radius,
                          btScalar maxFraction, btScalar& fraction, btVector3& normal) {
    Ray ray;
    double length = 0.0;
    if (!MakeRay(from, from + dir, maxFraction, ray, length)) return false;
    Entry entry;
    return Report(EnterRoundedBox(ray, ToV(core), radius, entry), entry, length, fraction, normal);
}

}  // namespace uf
