#include "game/enemies/TurretSoldierNeckResetter.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(TurretSoldierNeckResetter, Behaviour) {
    t.Field("NectRotation", &TurretSoldierNeckResetter::NectRotation);
    t.Field("Neck", &TurretSoldierNeckResetter::Neck);
}

void TurretSoldierNeckResetter::LateUpdate() {
    if (Neck) Neck->SetLocalEulerAngles(NectRotation);
}

}  // namespace uf
