/*
 * Lowers TimeRemaining by one per WaitTime and rewrites the label after each step. Start shows the
 * full value before the coroutine begins, and the coroutine ends right after it calls Complete.
 */
#include "game/level/BonusTimer.h"

#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/level/GameControllerScript.h"

namespace uf {

UF_REGISTER(BonusTimer, Behaviour) {
    t.Field("GCS", &BonusTimer::GCS);
    t.Field("txt", &BonusTimer::txt);
    t.Field("TimeRemaining", &BonusTimer::TimeRemaining);
    t.Routine("Timer", &BonusTimer::Timer);
}

void BonusTimer::Start() {
    ShowTime();
    StartCoroutine("Timer");
}

void BonusTimer::ShowTime() {
    if (Text* label = Required(txt, *this, "txt")) label->text = std::to_string(TimeRemaining) + "s";
}

void BonusTimer::Complete() {
    if (GameControllerScript* gcs = Required(GCS, *this, "GCS")) gcs->LevelComplete();
}

Routine BonusTimer::Timer() {
    // A start value of zero or less completes at once, without waiting a tick.
    if (TimeRemaining <= 0) {
        Complete();
        co_return;
    }
    while (true) {
        co_await WaitForSeconds{WaitTime};
        // From the default 20 the label shows 19s after one tick and 0s after twenty.
        --TimeRemaining;
        ShowTime();
        if (TimeRemaining <= 0) {
            Complete();
            co_return;
        }
    }
}

}  // namespace uf
