/*
 * Walks the broadphase's trees with an explicit stack, nearest box first, and tests the objects in
 * the leaves. Each object goes to a closed-form test where one exists and to Bullet's own test
 * otherwise. The callback steers the walk: needsCollision filters leaves, and each time
 * addSingleResult lowers m_closestHitFraction, farther boxes drop out. A callback that leaves the
 * fraction alone gets to see hits along the whole ray.
 */
#include "engine/physics/RayCaster.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <algorithm>
#include <vector>

#include "engine/physics/ShapeRay.h"

namespace uf {

namespace {

// Boxes a hit this little beyond the nearest one so far are still looked in, so rounding in the
// box test never hides a hit that ties with it.
constexpr btScalar kSlack = 1e-6f;

struct Segment {
    btVector3 from;
    btVector3 inverse;  // of the direction from -> to, per axis
};

Segment MakeSegment(const btVector3& from, const btVector3& to) {
    const btVector3 d = to - from;
    Segment s{from, btVector3(0, 0, 0)};
    // An axis without movement gets a huge finite number, not infinity: a box face exactly at the
    // start then gives 0 * huge = 0, where infinity would give NaN.
    for (int i = 0; i < 3; ++i) s.inverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / d[i];
    return s;
}

// Where along the segment (0..1) it enters the box, or a negative number when it misses it.
btScalar Enters(const Segment& s, const btDbvtVolume& box) {
    // Slab test: for a ray from x = 0 to 10 the inverse is 0.1, so a box from 2 to 4 is crossed
    // between 0.2 and 0.4. The ray is in the box from the latest entry over the axes to the
    // earliest exit.
    const btVector3 a = (box.Mins() - s.from) * s.inverse;
    const btVector3 b = (box.Maxs() - s.from) * s.inverse;
    const btScalar enter = std::max({std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::min(a.z(), b.z())});
    const btScalar leave = std::min({std::max(a.x(), b.x()), std::max(a.y(), b.y()), std::max(a.z(), b.z())});
    if (leave < enter || leave < 0 || enter > 1) return -1;
    // A start inside the box gives a negative entry; clamping to 0 keeps it from reading as a
    // miss.
    return std::max(enter, btScalar(0));
}

struct Pending {
    const btDbvtNode* node;
    btScalar enter;
};

// A child index travels in m_triangleIndex; with child -1 the shape info is null. The info lives
// on this stack frame, so a callback must copy what it needs. The normal has to be in world space
// already.
void Report(const btCollisionObject& object, int child, const btVector3& normal, btScalar fraction,
            btCollisionWorld::RayResultCallback& result) {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult hit(&object, child >= 0 ? &info : nullptr, normal, fraction);
    result.addSingleResult(hit, true);
}

}  // namespace

void RayCaster::Cast(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                     btCollisionWorld::RayResultCallback& result) {
    const Segment segment = MakeSegment(from, to);
    std::vector<Pending> stack;
    stack.reserve(64);
    for (const btDbvt& tree : broadphase.m_sets)
        if (tree.m_root) {
            const btScalar enter = Enters(segment, tree.m_root->volume);
            if (enter >= 0) stack.push_back({tree.m_root, enter});
        }
    // Puts the nearer root on top, so that an early hit can rule out much of the other tree.
    if (stack.size() == 2 && stack[0].enter < stack[1].enter) std::swap(stack[0], stack[1]);
    while (!stack.empty()) {
        const Pending item = stack.back();
        stack.pop_back();
        // The fraction may have shrunk since this entry was pushed: after a hit at 0.3, a box
        // entered at 0.5 is dropped. The loop goes on rather than ending, because only siblings
        // are ordered and an entry further down can still be nearer.
        if (result.m_closestHitFraction == 0 || item.enter > result.m_closestHitFraction + kSlack) continue;
        const btDbvtNode* node = item.node;
        if (node->isleaf()) {
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object && result.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
                TestObject(*object, from, to, result);
            continue;
        }
        const btScalar near0 = Enters(segment, node->childs[0]->volume);
        const btScalar near1 = Enters(segment, node->childs[1]->volume);
        // The nearer box last, so it is looked in first.
        const bool firstNearer = near0 >= 0 && (near1 < 0 || near0 <= near1);
        const Pending a{node->childs[0], near0}, b{node->childs[1], near1};
        const Pending& later = firstNearer ? b : a;
        const Pending& sooner = firstNearer ? a : b;
        if (later.enter >= 0) stack.push_back(later);
        if (sooner.enter >= 0) stack.push_back(sooner);
    }
}

void RayCaster::TestObject(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                           btCollisionWorld::RayResultCallback& result) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& world = object.getWorldTransform();
    if (shape.isCompound() && TestCompound(object, from, to, result)) return;
    btScalar fraction = 1;
    btVector3 normal;
    // The ray is taken into the shape's local space. Fractions along it are the same in both
    // spaces, so only the normal has to be turned back.
    switch (ShapeRay::Test(shape, world.invXform(from), world.invXform(to), result.m_closestHitFraction, fraction,
                           normal)) {
        case ShapeRay::Result::Hit:
            if (fraction < result.m_closestHitFraction) Report(object, -1, world.getBasis() * normal, fraction, result);
            return;
        case ShapeRay::Result::Miss: return;
        case ShapeRay::Result::Unsupported: break;
    }
    const btTransform fromTransform(btQuaternion::getIdentity(), from), toTransform(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(fromTransform, toTransform, const_cast<btCollisionObject*>(&object), &shape, world,
                                    result);
}

// A rigid body's compound, child by child; false (nothing done) when a child has no closed form.
bool RayCaster::TestCompound(const btCollisionObject& object, const btVector3& from, const btVector3& to,
                             btCollisionWorld::RayResultCallback& result) {
    const auto& compound = static_cast<const btCompoundShape&>(*object.getCollisionShape());
    const int count = compound.getNumChildShapes();
    // All children are checked before any is tested; otherwise hits reported here could be
    // reported again by the Bullet test that follows a false return.
    for (int i = 0; i < count; ++i)
        if (!ShapeRay::Supports(*compound.getChildShape(i))) return false;
    const btTransform& world = object.getWorldTransform();
    for (int i = 0; i < count; ++i) {
        const btTransform child = world * compound.getChildTransform(i);
        btScalar fraction = 1;
        btVector3 normal;
        // The limit is read anew for each child, so a hit on one child shortens the ray for the
        // next.
        if (ShapeRay::Test(*compound.getChildShape(i), child.invXform(from), child.invXform(to),
                           result.m_closestHitFraction, fraction, normal) == ShapeRay::Result::Hit &&
            fraction < result.m_closestHitFraction)
            Report(object, i, child.getBasis() * normal, fraction, result);
    }
    return true;
}

}  // namespace uf
