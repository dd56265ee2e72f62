/*
 * Finds the neck bone once at start, unless one was assigned, and then overwrites its local
 * rotation in every LateUpdate. Without a bone it logs one error and LateUpdate does nothing.
 */
#include "game/enemies/TurretSoldierNeckResetter.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace uf {

UF_REGISTER(TurretSoldierNeckResetter, Behaviour) {
    t.Field("NectRotation", &TurretSoldierNeckResetter::NectRotation);
    t.Field("Neck", &TurretSoldierNeckResetter::Neck);
    t.Field("NeckBone", &TurretSoldierNeckResetter::NeckBone);
}

void TurretSoldierNeckResetter::Start() {
    if (Neck) return;
    // Renderers without a skeleton model are passed over, and the first one that has the named
    // bone wins.
    for (const MeshRenderer* model : GetComponentsInChildren<MeshRenderer>(true))
        if (Transform* bone = model->skeleton().model() ? model->skeleton().Bone(NeckBone) : nullptr) {
            Neck = bone;
            return;
        }
    Debug::LogError("TurretSoldierNeckResetter on '" + name() + "': no Neck set and no model bone \"" + NeckBone +
                    "\"");
}

void TurretSoldierNeckResetter::LateUpdate() {
    if (Neck) Neck->SetLocalEulerAngles(NectRotation);
}

}  // namespace uf
