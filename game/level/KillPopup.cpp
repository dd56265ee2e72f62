/*
 * Keeps a running count and shows it: Start writes it with a plus sign, then each TweenOnKill adds
 * one, takes the wording from CountText and punches the label's object.
 */
#include "game/level/KillPopup.h"

#include "engine/anim/Tween.h"
#include "engine/core/Required.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace uf {

UF_REGISTER(KillPopup, Behaviour) {
    t.Field("KillCount", &KillPopup::KillCount);
    t.Field("Count", &KillPopup::Count);
    t.Field("Pun", &KillPopup::Pun);
    t.Method("TweenOnKill", &KillPopup::TweenOnKill);
}

void KillPopup::Start() {
    if (Text* label = Required(KillCount, *this, "KillCount")) label->text = "+" + std::to_string(Count);
}

void KillPopup::TweenOnKill() {
    // Counted before the label check, so a missing label loses no kill.
    ++Count;
    Text* label = Required(KillCount, *this, "KillCount");
    if (!label) return;
    label->text = CountText();
    // Back to full size first, so a punch that interrupts another does not build on its swollen
    // scale.
    transform()->SetLocalScale(glm::vec3(1.0f));
    Tween::PunchScale(transform(), Pun, 0.3f, 10, 1.0f);
}

}  // namespace uf
