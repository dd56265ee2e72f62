/*
 * Makes a skinned model follow physics bodies. Follow records each bone's pose in its body's local
 * space, and LateUpdate turns those records back into world poses every frame until Release drops
 * them. Follow must run while model and bodies still line up, because whatever offset exists then
 * is kept.
 */
#include "kits/tps/RagdollSkin.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace uf {

UF_REGISTER_RECORD(RagdollBone) {
    t.Field("body", &RagdollBone::body);
    t.Field("bone", &RagdollBone::bone);
}

UF_REGISTER(RagdollSkin, Behaviour) {
    t.Field("bones", &RagdollSkin::bones);
    t.Field("rig", &RagdollSkin::rig);
    t.Method("Follow", &RagdollSkin::Follow);
    t.Method("Release", &RagdollSkin::Release);
}

void RagdollSkin::CheckFields(ReadContext& ctx) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].bone.empty()) {
            PointerScope list(ctx, "bones");
            PointerScope item(ctx, i);
            ctx.Error("a ragdoll bone needs the name of the model's bone");
        }
}

// An assigned rig is returned even if it has no model, and Follow rejects it then; the search
// covers only an unset rig.
MeshRenderer* RagdollSkin::Rig() const {
    if (MeshRenderer* r = rig.get()) return r;
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true))
        if (r->skeleton().model()) return r;
    return nullptr;
}

void RagdollSkin::Follow() {
    // Clearing first lets a repeated call capture afresh instead of adding second holds for the
    // same bones.
    holds_.clear();
    const MeshRenderer* model = Rig();
    if (!model || !model->skeleton().model()) {
        Debug::LogError("RagdollSkin on '" + name() + "': no skinned model to hand over to the ragdoll");
        return;
    }
    for (const RagdollBone& entry : bones) {
        Transform* body = entry.body.get();
        Transform* bone = model->skeleton().Bone(entry.bone);
        if (!body || !bone) {
            Debug::LogError("RagdollSkin on '" + name() + "': " +
                            (body ? "the model has no bone \"" + entry.bone + "\"" : "a ragdoll bone has no body"));
            continue;
        }
        // Undoing the body's rotation makes the offset local. With a body turned 90 degrees about
        // y and a bone 1 along world x from it, the hold is (0, 0, 1); once the body has no
        // rotation, the bone sits 1 along z.
        const glm::quat inverse = glm::inverse(body->rotation());
        holds_.push_back({body, bone, inverse * (bone->position() - body->position()), inverse * bone->rotation()});
    }
    following_ = true;
    LateUpdate();
}

void RagdollSkin::Release() {
    following_ = false;
    holds_.clear();
}

void RagdollSkin::LateUpdate() {
    if (!following_) return;
    for (const Hold& hold : holds_) {
        const Transform* body = hold.body.get();
        Transform* bone = hold.bone.get();
        if (!body || !bone) continue;
        const glm::quat turn = body->rotation();
        // These are world poses, and moving a parent bone carries its children, so holds_ must
        // keep the parents-first order of bones.
        bone->SetPosition(body->position() + turn * hold.position);
        bone->SetRotation(turn * hold.rotation);
    }
}

}  // namespace uf
