#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <array>
#include <cstdint>

namespace uf {

struct ObjectTag;

// Which pairs of objects the world looks at: the layer collision matrix (every layer meets every
// layer unless told otherwise) and the conventional rules: a trigger needs a rigid body (or a
// character controller) on one side, solid contacts need a simulated body on one side, and a body
// never meets the colliders riding on it.
class CollisionRules : public btOverlapFilterCallback {
public:
    static constexpr int kLayers = 32;
    // Bullet multiplies the two sides' friction; this makes the conventional default of 0.6.
    static constexpr float kFriction = 0.7746f;
    CollisionRules();

    void SetIgnore(int layerA, int layerB, bool ignore);
    bool LayersCollide(int layerA, int layerB) const;
    bool Meet(const ObjectTag& a, const ObjectTag& b) const;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    static int ClampLayer(int layer) { return layer < 0 || layer >= kLayers ? 0 : layer; }

private:
    std::array<std::uint32_t, kLayers> masks_;
};

}  // namespace uf
