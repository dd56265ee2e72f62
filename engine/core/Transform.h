#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"

namespace uf {

// Position, rotation and scale relative to the parent, and the object's place in the hierarchy.
class Transform : public Component {
    UF_OBJECT(Transform)
public:
    Transform();
    ~Transform() override;

    // The values relative to the parent. Every change goes through a setter, so the transform
    // knows when it moved: a write of the value it already has (bitwise) changes nothing.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& local);
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& local);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& local);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);  // keeps the parent
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // Points +z at the target with world up (or the given up).
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform* target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta, bool relativeToSelf = true);
    void Rotate(const glm::vec3& eulerDegrees, bool relativeToSelf = true);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

    Transform* parent() const { return parent_; }
    Transform* root() const;
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A child by name, or a path of names "A/B/C" below this transform.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    const std::vector<Transform*>& Children() const { return children_; }

    // Changes whenever this transform's world values may have changed (its own local values, an
    // ancestor's, or its parent); equal stamps mean equal world values.
    std::uint64_t worldStamp() const;
    // Changes with every change of this transform's own local values or of its parent (not of an
    // ancestor's); unique over all transforms, never 0.
    std::uint64_t localStamp() const { return localStamp_; }
    // Tells the watchers of this transform (see TransformWatcher) that what it is now has been
    // seen: the next change of its world pose calls them again.
    void MarkSeen() const;

private:
    friend class Engine;
    friend class TransformWatcher;
    void AddWatcher(TransformWatcher* watcher) const;
    void RemoveWatcher(TransformWatcher* watcher) const;
    void Detach();
    // A change of this transform's local values or parent: its world values and those of all
    // below it are out of date.
    void Changed();
    void MarkStale();
    // The world values, made again only when something changed since: a change marks the
    // transform and everything below it stale (stopping where it is stale already, since all
    // below a stale transform are stale too), so a look at an unchanged one is a flag test.
    struct WorldCache {
        std::uint64_t stamp = 0;  // 0: never made
        std::uint64_t inverseStamp = 0;
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};
        glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
    };
    const WorldCache& World() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t localStamp_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable bool worldStale_ = true;
    // Like worldStale_, for the watchers: set by a change here or above (calling them as it is
    // set), cleared by MarkSeen. Set here means set everywhere below, too.
    mutable bool watchStale_ = true;
    mutable std::vector<TransformWatcher*> watchers_;
    mutable WorldCache world_;
};

}  // namespace uf
