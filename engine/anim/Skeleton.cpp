/*
 * Turns one skin of a model into a tree of transforms under a root, and reads that tree back as
 * joint matrices for drawing. Build chooses the nodes, finds or creates a transform for each and
 * fills the index tables the other methods look up. Apply writes local poses into the transforms,
 * and AppendPalette reads whatever they hold when it is called, so anything that moves a bone in
 * between shows in the mesh. Until Build has run, lookups give null and the lists stay empty.
 */
#include "engine/anim/Skeleton.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace uf {

namespace {

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// The child of that name directly under `parent`.
Transform* ChildNamed(Transform* parent, const std::string& name) {
    for (Transform* child : parent->Children())
        if (child->gameObject()->name == name) return child;
    return nullptr;
}

}  // namespace

void Skeleton::Build(Transform* root, std::shared_ptr<const ModelData> model, int skin) {
    root_ = root;
    model_ = std::move(model);
    skin_ = skin;
    // Transforms from an earlier Build are not destroyed; the ones found again by name are reused.
    bones_.clear();
    jointBone_.clear();
    const ModelData& m = *model_;
    const ModelSkin& s = m.skins[static_cast<std::size_t>(skin)];
    std::vector<char> wanted(m.nodes.size(), 0);
    // Each climb stops at the first marked node, whose ancestors are marked already: with joints 5
    // and 6 both under 2, the climb from 6 marks 6 and ends at 2.
    for (const int j : s.joints)
        for (int n = j; n >= 0 && !wanted[static_cast<std::size_t>(n)]; n = m.nodes[static_cast<std::size_t>(n)].parent)
            wanted[static_cast<std::size_t>(n)] = 1;
    // Parents come first, so one pass carries the mark down a whole chain of empty nodes; a node
    // with a mesh breaks the chain.
    for (const int n : m.parentFirst) {  // empty nodes hanging below a bone are bones too
        const ModelNode& node = m.nodes[static_cast<std::size_t>(n)];
        if (!wanted[static_cast<std::size_t>(n)] && node.parent >= 0 && wanted[static_cast<std::size_t>(node.parent)] &&
            node.mesh < 0)
            wanted[static_cast<std::size_t>(n)] = 1;
    }
    nodeBone_.assign(m.nodes.size(), -1);
    for (const int n : m.parentFirst) {
        if (!wanted[static_cast<std::size_t>(n)]) continue;
        const ModelNode& node = m.nodes[static_cast<std::size_t>(n)];
        Slot slot;
        slot.node = n;
        // A wanted node's parent is wanted too and was handled earlier, so its index is ready; -1
        // is left for a node at the model's top.
        slot.parent = node.parent >= 0 ? nodeBone_[static_cast<std::size_t>(node.parent)] : -1;
        Transform* parent = slot.parent >= 0 ? bones_[static_cast<std::size_t>(slot.parent)].transform.get() : root;
        Transform* bone = parent ? ChildNamed(parent, node.name) : nullptr;
        if (!bone && parent) {
            GameObject* go = GameObject::Create(node.name);
            go->layer = root->gameObject()->layer;
            go->transform()->SetParent(parent, false);
            bone = go->transform();
        }
        if (bone) {
            // A child taken over from the scene is put at rest as well, losing the place it had
            // there.
            bone->SetLocalPosition(node.rest.translation);
            bone->SetLocalRotation(node.rest.rotation);
            bone->SetLocalScale(node.rest.scale);
        }
        slot.transform = bone;
        nodeBone_[static_cast<std::size_t>(n)] = static_cast<int>(bones_.size());
        bones_.push_back(slot);
    }
    for (const int j : s.joints) jointBone_.push_back(nodeBone_[static_cast<std::size_t>(j)]);
    restWorld_ = m.RestWorld();
}

Transform* Skeleton::Bone(const std::string& name) const {
    if (!model_) return nullptr;
    for (const Slot& b : bones_)
        if (model_->nodes[static_cast<std::size_t>(b.node)].name == name) return b.transform.get();
    return nullptr;
}

Transform* Skeleton::NodeBone(int node) const {
    if (node < 0 || static_cast<std::size_t>(node) >= nodeBone_.size() || nodeBone_[static_cast<std::size_t>(node)] < 0)
        return nullptr;
    return bones_[static_cast<std::size_t>(nodeBone_[static_cast<std::size_t>(node)])].transform.get();
}

std::vector<NodePose> Skeleton::RestPoses() const {
    std::vector<NodePose> poses;
    if (!model_) return poses;
    poses.reserve(model_->nodes.size());
    for (const ModelNode& n : model_->nodes) poses.push_back(n.rest);
    return poses;
}

// Bones that were destroyed, or whose node lies past the end of `poses`, are left out.
void Skeleton::Apply(const std::vector<NodePose>& poses) const {
    for (const Slot& b : bones_) {
        Transform* t = b.transform.get();
        if (!t || static_cast<std::size_t>(b.node) >= poses.size()) continue;
        const NodePose& p = poses[static_cast<std::size_t>(b.node)];
        t->SetLocalPosition(p.translation);
        t->SetLocalRotation(p.rotation);
        t->SetLocalScale(p.scale);
    }
}

float Skeleton::AppendPalette(std::vector<glm::vec4>& rows) const {
    if (!model_) return 0.0f;
    const Transform* root = root_.get();
    relative_.resize(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Slot& b = bones_[i];
        const Transform* t = b.transform.get();
        if (!t) {
            relative_[i] = restWorld_[static_cast<std::size_t>(b.node)];
            continue;
        }
        const Transform* expected = b.parent >= 0 ? bones_[static_cast<std::size_t>(b.parent)].transform.get() : root;
        // If the parent bone was destroyed, both sides can be null and equal; the second test
        // sends such a bone to the world route.
        if (t->parent() == expected && expected)
            relative_[i] =
                (b.parent >= 0 ? relative_[static_cast<std::size_t>(b.parent)] : glm::mat4(1.0f)) * LocalMatrix(*t);
        else  // taken elsewhere by game code: its place in the world still counts
            relative_[i] = (root ? root->worldToLocalMatrix() : glm::mat4(1.0f)) * t->localToWorldMatrix();
    }
    const ModelSkin& s = model_->skins[static_cast<std::size_t>(skin_)];
    float drift = 0.0f;
    for (std::size_t j = 0; j < jointBone_.size(); ++j) {
        const int bone = jointBone_[j];
        const glm::mat4& place =
            bone >= 0 ? relative_[static_cast<std::size_t>(bone)] : restWorld_[static_cast<std::size_t>(s.joints[j])];
        const glm::mat4 joint = place * s.inverseBind[j];
        // glm indexes the column first, so each row collects one element of every column; the
        // bottom row, 0 0 0 1, is dropped. A joint matrix that only moves by (1, 2, 3) gives (1,
        // 0, 0, 1), (0, 1, 0, 2), (0, 0, 1, 3).
        rows.push_back({joint[0][0], joint[1][0], joint[2][0], joint[3][0]});
        rows.push_back({joint[0][1], joint[1][1], joint[2][1], joint[3][1]});
        rows.push_back({joint[0][2], joint[1][2], joint[2][2], joint[3][2]});
        drift = std::max(
            drift, glm::length(glm::vec3(place[3]) - glm::vec3(restWorld_[static_cast<std::size_t>(s.joints[j])][3])));
    }
    return drift;
}

}  // namespace uf
