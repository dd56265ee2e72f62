/*
 * Keeps an object's local pose and its place in the parent/child tree, and derives world values on
 * demand. A local setter that changes something takes a new stamp and marks the subtree stale;
 * World() later rebuilds stale caches, parents first. World-space setters convert through the
 * parent and end in the local setters, so stamps and watchers follow them too. Edits of the tree
 * also bump HierarchyVersion.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/MathUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(Transform, Component) {
    t.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    t.Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    t.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}

namespace {

// One counter feeds both local and world stamps. It is incremented before use, so 0 stays free to
// mean "never made"; it is a plain integer, so transforms must not be changed or read from several
// threads at once.
std::uint64_t lastStamp = 0;

// Bitwise, so a NaN written again is no change, and -0 for 0 is one (as a copy would keep it).
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Transform::Transform() : localStamp_(++lastStamp) {}

Transform::~Transform() {
    // Clears the back pointers, so a watcher that outlives this transform is not left pointing at
    // it.
    for (TransformWatcher* w : watchers_) w->watched_ = nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& local) {
    if (SameBits(local, localPosition_)) return;
    localPosition_ = local;
    Changed();
}

void Transform::SetLocalRotation(const glm::quat& local) {
    if (SameBits(local, localRotation_)) return;
    localRotation_ = local;
    Changed();
}

void Transform::SetLocalScale(const glm::vec3& local) {
    if (SameBits(local, localScale_)) return;
    localScale_ = local;
    Changed();
}

void Transform::Changed() {
    localStamp_ = ++lastStamp;
    MarkStale();
}

void Transform::MarkStale() {
    // Both flags must be set to stop here, since they clear separately: World() clears one,
    // MarkSeen the other. Stopping on one alone would miss descendants where the other is clear.
    if (worldStale_ && watchStale_) return;  // and so is everything below
    worldStale_ = true;
    if (!watchStale_) {
        watchStale_ = true;
        // TransformMoved must not add or remove watchers of this transform, as that would
        // invalidate the loop. Watchers are called once, then not again until MarkSeen.
        for (TransformWatcher* w : watchers_) w->TransformMoved();
    }
    for (Transform* child : children_) child->MarkStale();
}

// Clearing has to include the ancestors: if one stayed set, its next change could return early in
// MarkStale and never reach the watchers down here.
void Transform::MarkSeen() const {
    // Clear up to where it is clear already: above a clear transform all are clear.
    for (const Transform* t = this; t && t->watchStale_; t = t->parent_) t->watchStale_ = false;
}

void Transform::AddWatcher(TransformWatcher* watcher) const { watchers_.push_back(watcher); }

void Transform::RemoveWatcher(TransformWatcher* watcher) const { std::erase(watchers_, watcher); }

// The parent's cache is refreshed first, so a fresh transform has fresh ancestors. The result
// refers to the live cache, which a later rebuild overwrites in place.
const Transform::WorldCache& Transform::World() const {
    if (!worldStale_) return world_;
    const WorldCache* up = parent_ ? &parent_->World() : nullptr;
    WorldCache& w = world_;
    // Scale applies first, then rotation, then translation: with scale 2 and position x = 5, local
    // x = 1 lands at 7.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    w.matrix = up ? up->matrix * local : local;
    w.worldRotation = up ? up->worldRotation * localRotation_ : localRotation_;
    // A product per axis; it leaves out the skew that rotated, unevenly scaled parents put into
    // the matrix.
    w.lossyScale = up ? up->lossyScale * localScale_ : localScale_;
    w.stamp = ++lastStamp;
    worldStale_ = false;
    return w;
}

std::uint64_t Transform::worldStamp() const { return World().stamp; }

glm::mat4 Transform::localToWorldMatrix() const { return World().matrix; }

glm::mat4 Transform::worldToLocalMatrix() const {
    const WorldCache& w = World();
    // The inverse is made at most once per rebuild of the matrix, and only when asked for. w
    // refers to world_, so the return below sees the new value.
    if (w.inverseStamp != w.stamp) {
        world_.inverse = glm::inverse(w.matrix);
        world_.inverseStamp = w.stamp;
    }
    return w.inverse;
}

glm::vec3 Transform::position() const {
    // Uses only the parent's cache, so reading a position does not rebuild this transform's own.
    if (!parent_) return localPosition_;
    return glm::vec3(parent_->World().matrix * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    // With a parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->World().worldRotation * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    // Normalised so that rounding errors do not build up over repeated writes.
    SetLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world));
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->World().lossyScale * localScale_ : localScale_; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    // Undoes rotation only; scale and position leave a direction alone.
    return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 delta = worldPoint - position();
    // Points closer than about 1e-6 units give no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(delta, delta) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(delta);
    glm::vec3 r = glm::cross(worldUp, f);
    // Looking straight up or down with the default up, the cross product vanishes; this substitute
    // yields +x as the right axis in both cases.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, f.y > 0 ? -1 : 1), f);  // up is along f
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of x, y and z, so local +z ends up along f.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::LookAt(const Transform* target, const glm::vec3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::Translate(const glm::vec3& delta, bool relativeToSelf) {
    // A relative delta is turned by the rotation but not scaled, so its length is in world units.
    SetPosition(position() + (relativeToSelf ? rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool relativeToSelf) {
    const glm::quat q = QuatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeToSelf) SetLocalRotation(glm::normalize(localRotation_ * q));
    else SetRotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    // The axis may have any length but zero, as it is normalised. Turning 90 degrees about +y
    // around the origin takes (1, 0, 0) to (0, 0, -1).
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Refuses a descendant as parent, which would close a loop and make the upward walks endless.
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
    // Read before Detach, while the old parent still counts.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    Detach();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    // Detach reports a change only if there was an old parent; this covers a root gaining one.
    Changed();
    HierarchyVersion::Bump();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis keeps the
        // world figure instead of dividing by zero.
        SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
    // Comes last, so the engine is told once parent and pose are settled.
    if (Engine::HasCurrent()) Engine::Current().OnParentChanged(gameObject());
}

void Transform::Detach() {
    if (parent_) {
        std::erase(parent_->children_, this);
        Changed();
    }
    parent_ = nullptr;
    HierarchyVersion::Bump();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first child of that name wins, with no going back: if two children are called A and
        // only the second has a B, "A/B" gives null.
        for (const Transform* child : current->children_)
            if (child->gameObject()->name == step) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that. A
    // null other gives false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        if (const Scene* s = gameObject()->scene()) return s->RootIndexOf(gameObject());
        return 0;
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* s = gameObject()->scene()) s->MoveRoot(gameObject(), index);
        return;
    }
    auto& list = parent_->children_;
    std::erase(list, this);
    // Clamped after the removal, so the index counts the other siblings. Only the order changes,
    // so no pose stamp moves.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
    HierarchyVersion::Bump();
}

// A huge index that the clamp brings down to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace uf
