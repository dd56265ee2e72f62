#include "game/level/BonusLevelKillCounter.h"

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/Required.h"

namespace uf {

UF_REGISTER(BonusLevelKillCounter, Behaviour) {
    t.Field("KillCount", &BonusLevelKillCounter::KillCount);
    t.Field("Count", &BonusLevelKillCounter::Count);
    t.Field("Pun", &BonusLevelKillCounter::Pun);
    t.Method("TweenOnKill", &BonusLevelKillCounter::TweenOnKill);
}

void BonusLevelKillCounter::Start() {
    if (Text* label = Required(KillCount, *this, "KillCount")) label->text = "+" + std::to_string(Count);
}

void BonusLevelKillCounter::TweenOnKill() {
    ++Count;
    Text* label = Required(KillCount, *this, "KillCount");
    if (!label) return;
    label->text = "+" + std::to_string(Count);
    transform()->localScale = glm::vec3(1.0f);
    Tween::PunchScale(transform(), Pun, 0.3f, 10, 1.0f);
}

}  // namespace uf
