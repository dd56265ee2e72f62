/*
 * Looks up a named bone among the skinned models under the parent and copies its placement to this
 * object in each LateUpdate. FindBone keeps the result in found_, so the search is repeated only
 * while there is no bone to follow.
 */
#include "engine/anim/BoneFollower.h"

#include "engine/anim/SkinnedMesh.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(BoneFollower, Behaviour) {
    t.Field("bone", &BoneFollower::bone);
    t.Field("offset", &BoneFollower::offset);
    t.Field("followRotation", &BoneFollower::followRotation);
}

void BoneFollower::CheckFields(ReadContext& ctx) const {
    if (bone.empty()) ctx.Error("bone must name a bone of the model");
}

Transform* BoneFollower::FindBone() {
    if (Transform* b = found_.get()) return b;
    Transform* root = transform()->parent();
    // Neither case is logged, nor does it use up the single report.
    if (!root || bone.empty()) return nullptr;
    for (const SkinnedMesh* r : root->gameObject()->GetComponentsInChildren<SkinnedMesh>(true))
        if (Transform* b = r->skeleton().Bone(bone)) {
            found_ = b;
            return b;
        }
    // Only the message is limited to one: the search runs again next frame, so a model added later
    // is still found.
    if (!reported_) {
        Debug::LogError("BoneFollower on '" + gameObject()->name + "': no model under '" + root->gameObject()->name +
                        "' has a bone \"" + bone + "\"");
        reported_ = true;
    }
    return nullptr;
}

void BoneFollower::LateUpdate() {
    Transform* b = FindBone();
    if (!b) return;
    transform()->SetPosition(b->TransformPoint(offset));
    if (followRotation) transform()->SetRotation(b->rotation());
}

}  // namespace uf
