#include "game/level/CashCollectedScript.h"

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/Required.h"

namespace uf {

UF_REGISTER(CashCollectedScript, Behaviour) {
    t.Field("KillCount", &CashCollectedScript::KillCount);
    t.Field("Count", &CashCollectedScript::Count);
    t.Field("Pun", &CashCollectedScript::Pun);
    t.Method("TweenOnKill", &CashCollectedScript::TweenOnKill);
    t.Method("ResetCashCount", &CashCollectedScript::ResetCashCount);
}

void CashCollectedScript::Start() {
    if (Text* label = Required(KillCount, *this, "KillCount")) label->text = "+" + std::to_string(Count);
}

void CashCollectedScript::TweenOnKill() {
    ++Count;
    Text* label = Required(KillCount, *this, "KillCount");
    if (!label) return;
    label->text = "+$" + std::to_string(Count * 50);
    transform()->localScale = glm::vec3(1.0f);
    Tween::PunchScale(transform(), Pun, 0.3f, 10, 1.0f);
}

void CashCollectedScript::ResetCashCount() {
    Count = 0;
    TweenOnKill();
}

}  // namespace uf
