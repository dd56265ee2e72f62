#include "game/enemies/HealthScript.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(HealthScript, Behaviour) {
    t.Field("OnGetHitEvents", &HealthScript::OnGetHitEvents);
    t.Field("OnDeathEvents", &HealthScript::OnDeathEvents);
    t.Field("isMainPlayer", &HealthScript::isMainPlayer);
    t.Field("Health", &HealthScript::Health);
    t.Method("DecreaseHealth", &HealthScript::DecreaseHealth);
}

void HealthScript::DecreaseHealth(int x) {
    Debug::Log("DecreaseHealth");
    // Wide arithmetic, kept in range: a long fight never wraps the health round to full.
    const std::int64_t left = static_cast<std::int64_t>(Health) - x;
    Health = static_cast<std::int32_t>(std::clamp<std::int64_t>(left, INT32_MIN, INT32_MAX));
    if (Health > 0 || isMainPlayer) OnGetHitEvents.Invoke();
    else OnDeathEvents.Invoke();
}

}  // namespace uf
