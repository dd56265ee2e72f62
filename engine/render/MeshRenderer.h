#pragma once
#include <string>

#include "engine/anim/SkinnedMesh.h"
#include "engine/base/Color.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Roster.h"

namespace uf {

// Draws a mesh with the object's transform, in its colour times the mesh's own colours and
// picture. `mesh` is a built-in shape, a mesh file path relative to the scene file, or a model's
// mesh ("file.glb", "file.glb#MeshName"). A skinned model's bones become children of this
// object (see Skeleton), and the mesh bends with them. A colour with alpha below 1 is drawn
// see-through (fading), alpha 0 not at all.
class MeshRenderer : public Behaviour, public SkinnedMesh {
    UF_OBJECT(MeshRenderer)
public:
    std::string mesh = "cube";
    Color color = Color::White();
    bool castShadows = true;

    ~MeshRenderer() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A model that cannot be read, or a mesh name it does not have, refuses the scene.
    void CheckFields(ReadContext& ctx) const override;

    // For event lists and fades.
    void SetAlpha(float alpha) { color.a = alpha; }
    void SetMesh(const std::string& nameOrPath) { mesh = nameOrPath; }

    // The mesh library's id for `mesh`, looked up again whenever `mesh` changes; -1 when it
    // names nothing drawable (the reason is logged once per name).
    int MeshId();
    // The bones of a skinned mesh (empty for any other).
    const Skeleton& skeleton() const override { return skeleton_; }
    const std::string& MeshName() const override { return mesh; }
    std::string SceneFolder() const override;
    // A bone by name, null when there is none.
    Transform* Bone(const std::string& name) const { return skeleton_.Bone(name); }

    RosterSlot& rosterSlot() { return rosterSlot_; }

private:
    void LayOutBones(int meshId);

    RosterSlot rosterSlot_;
    std::string resolvedName_;
    int meshId_ = -1;
    bool resolved_ = false;
    Skeleton skeleton_;
};

}  // namespace uf
