#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ModelData.h"
#include "engine/base/Ref.h"

namespace uf {

class Transform;

// A skinned model's bones as objects under the object that draws it: every joint, the nodes
// above the joints and the empty nodes below them (hand-held points, the head's end) become
// children named as in the model, so game code finds them by name, hangs colliders and rigid
// bodies on them, and animation turns them. Children that already carry those names (written in
// a scene, to put colliders on them) are taken over instead of doubled. Whatever moves the bones
// (clips, physics for a ragdoll, game code) bends the mesh: the joint matrices are read from the
// bones' transforms every frame.
class Skeleton {
public:
    void Build(Transform* root, std::shared_ptr<const ModelData> model, int skin);
    bool BuiltFor(const ModelData* model, int skin) const { return model_.get() == model && skin_ == skin && model; }
    const ModelData* model() const { return model_.get(); }

    // A bone by its node's name; null when there is none (or it was destroyed).
    Transform* Bone(const std::string& name) const;
    Transform* NodeBone(int node) const;
    std::size_t BoneCount() const { return bones_.size(); }

    // Every bone's rest place (the model's bind pose), by node index.
    std::vector<NodePose> RestPoses() const;
    // Puts the bones at these poses (by node index) relative to their parents.
    void Apply(const std::vector<NodePose>& poses) const;

    // The skin's joint matrices relative to the root, as three rows each (an affine 3 x 4),
    // appended to `rows`. Returns how far the farthest joint has moved from its rest place, so
    // that the drawn bounds can grow with it (a ragdoll falling away from its root).
    float AppendPalette(std::vector<glm::vec4>& rows) const;

private:
    struct Slot {
        Ref<Transform> transform;
        int node = -1;
        int parent = -1;  // index into bones_, -1 for a child of the root
    };

    Ref<Transform> root_;
    std::shared_ptr<const ModelData> model_;
    int skin_ = -1;
    std::vector<Slot> bones_;     // each after its parent
    std::vector<int> nodeBone_;   // node index -> bones_ index, -1 for a node that is no bone
    std::vector<int> jointBone_;  // the skin's joint -> bones_ index
    std::vector<glm::mat4> restWorld_;
    mutable std::vector<glm::mat4> relative_;
};

}  // namespace uf
