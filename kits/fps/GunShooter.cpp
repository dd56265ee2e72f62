#include "kits/fps/GunShooter.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(GunShooter, Behaviour) { t.Field("isAvailable", &GunShooter::isAvailable); }

}  // namespace uf
