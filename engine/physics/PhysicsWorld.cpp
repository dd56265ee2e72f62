#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyProxy.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticTreeBuilder.h"
#include "engine/physics/StepDispatcher.h"

namespace uf {

UF_ENGINE_SYSTEM(PhysicsWorld, 100);

namespace {
PhysicsWorld* current = nullptr;

// Objects being built by the scene loader are not in the world yet.
bool Staged(const GameObject* go) {
    if (!Engine::HasCurrent() || !Engine::Current().IsStaging()) return false;
    const Engine& engine = Engine::Current();
    if (go->scene() == engine.DontDestroyScene()) return false;
    for (const auto& scene : engine.LoadedScenes())
        if (scene.get() == go->scene()) return false;
    return true;
}

template <class T>
void SwapPop(std::vector<std::unique_ptr<T>>& list, std::size_t slot) {
    list[slot].swap(list.back());
    list[slot]->slot = slot;
    list.pop_back();
}
}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<StepDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&rules_);
    // Bounds of sleeping and static objects are kept up to date by hand when they move.
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, 0, 0));  // each body carries its own, see BodyProxy
    current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // The engine deletes its objects before its systems, so these are normally empty.
    for (auto& p : colliders_) p->collider()->proxy_ = nullptr;
    colliders_.clear();
    for (auto& b : bodies_) b->rigidbody()->proxy_ = nullptr;
    bodies_.clear();
    if (current == this) current = nullptr;
}

PhysicsWorld* PhysicsWorld::Find() { return current; }

int PhysicsWorld::BroadphaseDepth() const {
    const auto& tree = static_cast<const btDbvtBroadphase&>(*broadphase_);
    return std::max(btDbvt::maxdepth(tree.m_sets[0].m_root), btDbvt::maxdepth(tree.m_sets[1].m_root));
}

bool PhysicsWorld::QueriesHitTriggers() const { return ProjectSettings::Current().queriesHitTriggers; }
glm::vec3 PhysicsWorld::Gravity() const { return ProjectSettings::Current().gravity; }

// ---------------------------------------------------------------- the step

void PhysicsWorld::OnFixedStep(float dt) {
    lastDt_ = dt;
    SyncAll();
    for (auto& b : bodies_)
        if (b->present()) b->preStepVelocity = ToGlm(b->body().getLinearVelocity());
    world_->stepSimulation(dt, 0);  // exactly one step of dt
    AfterStep();
    DeliverStepEvents();
}

void PhysicsWorld::AfterStep() {
    for (auto& b : bodies_) {
        if (!b->WriteTransform()) continue;
        world_->updateSingleAabb(&b->body());  // Bullet leaves the bounds where the step began
        for (ColliderProxy* rider : b->riders()) rider->FollowBody();
    }
}

void PhysicsWorld::DeliverStepEvents() {
    const ContactTracker::Changes changes =
        tracker_.Update(*dispatcher_, [this](const btCollisionObject* o, int index) { return ColliderOf(o, index); });
    // Handlers may switch colliders off; a pair that ended meanwhile has had its exit already.
    for (const auto& t : changes.triggerExits) PhysicsEvents::TriggerExit(*this, t.a, t.b, false);
    for (const auto& t : changes.triggerEnters)
        if (tracker_.Overlapping(t.a, t.b)) PhysicsEvents::TriggerEnter(*this, t.a, t.b);
    for (const auto& t : changes.collisionEnters)
        if (t.a->proxy_ && t.b->proxy_) PhysicsEvents::CollisionEnter(*this, t);
}

// ---------------------------------------------------------------- keeping Bullet up to date

void PhysicsWorld::SyncAll() {
    if (syncing_) return;
    const glm::vec3 gravity = Gravity();
    for (auto& b : bodies_) b->ApplySettings(lastDt_, gravity);
    for (auto& p : colliders_)
        if (!p->needsPlacing && p->SettingsChanged()) Queue(*p);
    Sync(true);
}

void PhysicsWorld::SyncForQueries() { Sync(false); }

void PhysicsWorld::Sync(bool everything) {
    if (syncing_) return;
    syncing_ = true;
    const bool allBodies = everything || lookAtAllBodies_;
    SyncBodies(allBodies);
    SyncColliders(everything);
    // A body out of Bullet is rebuilt when it is back, which is a look at all.
    const auto rebuild = [](BodyProxy& b) {
        if (b.RebuildShape())
            for (ColliderProxy* rider : b.riders()) rider->FollowBody();
    };
    if (allBodies)
        for (auto& b : bodies_) rebuild(*b);
    else
        for (BodyProxy* b : live_) rebuild(*b);
    syncing_ = false;
}

void PhysicsWorld::SyncBodies(bool all) {
    if (all) {
        live_.clear();
        for (auto& b : bodies_) {
            const GameObject* go = b->rigidbody()->gameObject();
            b->SetPresent(go->activeInHierarchy() && !Staged(go));
            if (b->present()) live_.push_back(b.get());
        }
        lookAtAllBodies_ = false;
    }
    // Only the bodies whose transforms moved since the last look, in the order of the list of
    // all (so the world is brought up to date in the same order as by a look at all).
    std::vector<BodyWatch*> heard;
    heard.swap(movedBodies_);
    std::sort(heard.begin(), heard.end(), [](BodyWatch* a, BodyWatch* b) { return a->item().slot < b->item().slot; });
    for (BodyWatch* w : heard) {
        w->Heard();
        BodyProxy* b = &w->item();
        if (const Transform* t = w->watched()) t->MarkSeen();
        if (!b->present() || b->CheckMoved() == PoseWatch::Change::None) continue;
        const bool rescaled = b->FollowTransform();
        for (ColliderProxy* rider : b->riders()) rider->FollowBody();
        if (!rescaled) continue;
        for (ColliderProxy* p : b->parts()) Queue(*p);
        for (ColliderProxy* p : b->riders()) Queue(*p);
    }
}

void PhysicsWorld::SyncColliders(bool everything) {
    std::vector<ColliderProxy*> moved;
    for (int list = 0; list < (everything ? 2 : 1); ++list) {
        // Only the colliders whose transforms moved since the last look, in watch order.
        std::vector<ColliderWatch*> heard;
        heard.swap(movedColliders_[list]);
        std::sort(heard.begin(), heard.end(),
                  [](ColliderWatch* a, ColliderWatch* b) { return a->item().quickSlot < b->item().quickSlot; });
        for (ColliderWatch* w : heard) {
            w->Heard();
            ColliderProxy& p = w->item();
            if (const Transform* t = w->watched()) t->MarkSeen();
            const PoseWatch::Change change = p.needsPlacing ? PoseWatch::Change::None : p.CheckMoved();
            if (change == PoseWatch::Change::Reparented) Queue(p);
            else if (change == PoseWatch::Change::Moved) moved.push_back(&p);
        }
        heard.clear();
        if (movedColliders_[list].empty()) movedColliders_[list].swap(heard);  // keeps its room
    }
    for (ColliderProxy* p : moved) {
        if (p->FollowTransform()) Rewatch(*p);
        else Queue(*p);
    }
    while (!toPlace_.empty()) {
        std::vector<ColliderProxy*> batch;
        batch.swap(toPlace_);
        SpreadOut(batch);
        // A scene's worth of colliders at once: the fixed ones go into the broadphase in bulk.
        std::optional<StaticTreeBuilder> bulk;
        if (batch.size() >= kSpreadOutBatch) bulk.emplace(static_cast<btDbvtBroadphase&>(*broadphase_));
        for (ColliderProxy* p : batch) {
            p->needsPlacing = false;
            Place(*p);
            if (bulk && p->object() && p->tag().role == ObjectTag::Role::Static) bulk->Take(*p->object());
        }
    }
}

void PhysicsWorld::SpreadOut(std::vector<ColliderProxy*>& batch) {
    // Bullet's broadphase builds its bounding-volume tree by insertion, next to the nearest
    // leaf, and never rebalances it: a scene's colliders arriving row by row (a grid of walls,
    // crates or tiles) make it a chain, and placing n of them costs n^2. In a shuffled order the
    // tree stays balanced. Small batches keep their order; the shuffle has a fixed seed, so a
    // scene still starts the same way every time.
    if (batch.size() < kSpreadOutBatch) return;
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = batch.size() - 1; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::swap(batch[i], batch[state % (i + 1)]);
    }
}

void PhysicsWorld::Queue(ColliderProxy& proxy) {
    if (proxy.needsPlacing) return;
    proxy.needsPlacing = true;
    toPlace_.push_back(&proxy);
}

void PhysicsWorld::Place(ColliderProxy& proxy) {
    Collider* c = proxy.collider();
    const bool controller = dynamic_cast<CharacterController*>(c) != nullptr;
    Rigidbody* rb = controller ? nullptr : c->GetComponentInParent<Rigidbody>();
    proxy.Place(rb ? rb->proxy_ : nullptr, controller);
    Rewatch(proxy);
}

// After the proxy took its pose (which marks the transform seen): the next move is heard.
void PhysicsWorld::Rewatch(ColliderProxy& proxy) {
    const Transform* first = proxy.watch().first();
    if (!first) return Unwatch(proxy);  // on its body's own object: moves with the body
    const int list = proxy.collider()->gameObject()->isStatic ? 1 : 0;
    if (proxy.quickSlot == ColliderProxy::kNoSlot) {
        proxy.quickSlot = colliderWatches_.size();
        colliderWatches_.push_back(std::make_unique<ColliderWatch>(proxy));
    }
    proxy.quickList = list;
    ColliderWatch& watch = *colliderWatches_[proxy.quickSlot];
    watch.UseList(&movedColliders_[list]);
    watch.Watch(first);
}

void PhysicsWorld::Unwatch(ColliderProxy& proxy) {
    const std::size_t slot = proxy.quickSlot;
    if (slot == ColliderProxy::kNoSlot) return;
    colliderWatches_[slot].swap(colliderWatches_.back());
    colliderWatches_.pop_back();  // off the transform and off its list
    if (slot < colliderWatches_.size()) colliderWatches_[slot]->item().quickSlot = slot;
    proxy.quickSlot = ColliderProxy::kNoSlot;
}

void PhysicsWorld::SetIgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    rules_.SetIgnore(layerA, layerB, ignore);
    RejoinAll();
}

// Pairs are filtered when they form, so after a rule change everything enters the world anew.
void PhysicsWorld::RejoinAll() {
    for (auto& b : bodies_)
        if (b->present()) {
            b->SetPresent(false);
            b->SetPresent(true);
        }
    for (auto& p : colliders_)
        if (btCollisionObject* o = p->object()) {
            const int group = o->getBroadphaseHandle()->m_collisionFilterGroup;
            const int mask = o->getBroadphaseHandle()->m_collisionFilterMask;
            world_->removeCollisionObject(o);
            world_->addCollisionObject(o, group, mask);
        }
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->proxy_) return;
    auto proxy = std::make_unique<ColliderProxy>(collider, *world_, meshes_);
    proxy->slot = colliders_.size();
    collider->proxy_ = proxy.get();
    lookAtAllBodies_ = true;  // its body may have come back with it
    Queue(*proxy);
    colliders_.push_back(std::move(proxy));
}

void PhysicsWorld::RemoveCollider(Collider* collider, bool notify) {
    ColliderProxy* proxy = collider->proxy_;
    if (!proxy) return;
    const std::vector<Collider*> partners = tracker_.Forget(collider);
    collider->proxy_ = nullptr;
    lookAtAllBodies_ = true;  // its body may have gone with it
    Unwatch(*proxy);
    if (proxy->needsPlacing) std::erase(toPlace_, proxy);
    SwapPop(colliders_, proxy->slot);
    if (!notify) return;
    for (Collider* partner : partners) PhysicsEvents::TriggerExit(*this, partner, collider, true);
}

void PhysicsWorld::AddRigidbody(Rigidbody* rigidbody) {
    if (rigidbody->proxy_) return;
    auto proxy = std::make_unique<BodyProxy>(rigidbody, *world_);
    proxy->slot = bodies_.size();
    rigidbody->proxy_ = proxy.get();
    auto watch = std::make_unique<BodyWatch>(*proxy);
    watch->UseList(&movedBodies_);
    watch->Watch(rigidbody->transform());
    bodyWatches_[proxy.get()] = std::move(watch);
    bodies_.push_back(std::move(proxy));
    lookAtAllBodies_ = true;
    // Colliders already in the world may belong to it now.
    for (auto& p : colliders_) Queue(*p);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody* rigidbody) {
    BodyProxy* proxy = rigidbody->proxy_;
    if (!proxy) return;
    // Its colliders are placed again, static or on a body further up.
    for (auto* list : {&proxy->parts(), &proxy->riders()})
        for (ColliderProxy* p : std::vector<ColliderProxy*>(*list)) {
            p->Detach();
            Queue(*p);
        }
    rigidbody->proxy_ = nullptr;
    bodyWatches_.erase(proxy);
    std::erase(live_, proxy);
    lookAtAllBodies_ = true;
    SwapPop(bodies_, proxy->slot);
}

void PhysicsWorld::ControllerMoved(Collider* controller) {
    ColliderProxy* p = controller->proxy_;
    if (!p || p->needsPlacing) return;
    if (p->FollowTransform()) Rewatch(*p);
    else Queue(*p);
}

// ---------------------------------------------------------------- lookups

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const ObjectTag* tag = TagOf(object);
    if (!tag) return nullptr;
    if (tag->role != ObjectTag::Role::Body) return tag->collider ? tag->collider->collider() : nullptr;
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    const auto* part = static_cast<const ColliderProxy*>(shape->getUserPointer());
    return part ? part->collider() : nullptr;
}

Rigidbody* PhysicsWorld::RigidbodyOf(const Collider& collider) const {
    if (const ColliderProxy* p = collider.proxy_; p && !p->needsPlacing)
        return p->body() ? p->body()->rigidbody() : nullptr;
    if (dynamic_cast<const CharacterController*>(&collider)) return nullptr;
    return collider.GetComponentInParent<Rigidbody>();
}

glm::vec3 PhysicsWorld::PreStepVelocityOf(const Collider& collider) const {
    if (auto* cc = dynamic_cast<const CharacterController*>(&collider)) return cc->velocity();
    const ColliderProxy* p = collider.proxy_;
    return p && p->body() ? p->body()->preStepVelocity : glm::vec3(0.0f);
}

bool PhysicsWorld::UpToDate(const ColliderProxy& proxy) const {
    if (syncing_ || proxy.needsPlacing || !toPlace_.empty() || proxy.CheckMoved() != PoseWatch::Change::None)
        return false;
    const BodyProxy* body = proxy.body();
    return !body || (!body->partsChanged() && body->CheckMoved() == PoseWatch::Change::None);
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
    // Asked of every collider a query found (melee reach, blast areas): only its own pose matters.
    if (!collider.proxy_ || !UpToDate(*collider.proxy_)) SyncForQueries();
    const ColliderProxy* p = collider.proxy_;
    if (!p || !p->shape()) return {collider.transform()->position(), glm::vec3(0.0f)};
    btVector3 low, high;
    p->shape()->getAabb(p->WorldTransform(), low, high);
    return {ToGlm((low + high) * 0.5f), ToGlm((high - low) * 0.5f)};
}

glm::vec3 PhysicsWorld::ClosestPointOn(const Collider& collider, const glm::vec3& position) {
    SyncForQueries();
    const ColliderProxy* p = collider.proxy_;
    if (!p || !p->shape()) return position;
    if (!p->shape()->isConvex()) {  // a surface has no inside: answer with its bounds
        const Bounds b = BoundsOf(collider);
        return glm::clamp(position, b.min(), b.max());
    }
    btSphereShape point(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(p->shape()), &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), ToBt(position));
    input.m_transformB = p->WorldTransform();
    btPointCollector output;
    gjk.getClosestPoints(input, output, nullptr);
    if (!output.m_hasResult || output.m_distance <= 0.0f) return position;  // inside
    return ToGlm(output.m_pointInWorld);
}

}  // namespace uf
