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
    t.Field("localPosition", &Transform::localPosition);
    t.Field("localRotation", &Transform::localRotation);
    t.Field("localScale", &Transform::localScale);
}

Transform::~Transform() = default;

namespace {

std::uint64_t lastStamp = 0;

bool SameBits(const void* a, const void* b, std::size_t size) { return std::memcmp(a, b, size) == 0; }

}  // namespace

const Transform::WorldCache& Transform::World() const {
    const WorldCache* up = parent_ ? &parent_->World() : nullptr;
    const std::uint64_t parentStamp = up ? up->stamp : 0;
    WorldCache& w = world_;
    if (w.stamp != 0 && w.parent == parent_ && w.parentStamp == parentStamp &&
        SameBits(&w.position, &localPosition, sizeof(glm::vec3)) &&
        SameBits(&w.rotation, &localRotation, sizeof(glm::quat)) && SameBits(&w.scale, &localScale, sizeof(glm::vec3)))
        return w;
    w.position = localPosition;
    w.rotation = localRotation;
    w.scale = localScale;
    w.parent = parent_;
    w.parentStamp = parentStamp;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                            glm::scale(glm::mat4(1.0f), localScale);
    w.matrix = up ? up->matrix * local : local;
    w.worldRotation = up ? up->worldRotation * localRotation : localRotation;
    w.lossyScale = up ? up->lossyScale * localScale : localScale;
    w.stamp = ++lastStamp;
    return w;
}

std::uint64_t Transform::worldStamp() const { return World().stamp; }

glm::mat4 Transform::localToWorldMatrix() const { return World().matrix; }

glm::mat4 Transform::worldToLocalMatrix() const {
    const WorldCache& w = World();
    if (w.inverseStamp != w.stamp) {
        world_.inverse = glm::inverse(w.matrix);
        world_.inverseStamp = w.stamp;
    }
    return w.inverse;
}

glm::vec3 Transform::position() const {
    if (!parent_) return localPosition;
    return glm::vec3(parent_->World().matrix * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->World().worldRotation * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world);
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = QuatFromEuler(degrees); }
glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->World().lossyScale * localScale : localScale; }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    const glm::vec3 delta = worldPoint - position();
    if (glm::dot(delta, delta) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(delta);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, f.y > 0 ? -1 : 1), f);  // up is along f
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::LookAt(const Transform* target, const glm::vec3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::Translate(const glm::vec3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? rotation() * delta : delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool relativeToSelf) {
    const glm::quat q = QuatFromEuler(eulerDegrees);
    if (relativeToSelf) localRotation = glm::normalize(localRotation * q);
    else SetRotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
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
    if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    Detach();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    HierarchyVersion::Bump();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        localScale = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                               parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                               parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    }
    if (Engine::HasCurrent()) Engine::Current().OnParentChanged(gameObject());
}

void Transform::Detach() {
    if (parent_) std::erase(parent_->children_, this);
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
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), this);
    HierarchyVersion::Bump();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace uf
