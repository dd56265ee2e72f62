/*
 * Flashes an image for a moment: Show sets a hide time and turns the image on, and Update turns it
 * off once that time has passed.
 */
#include "game/weapons/HitMarker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"

namespace uf {

Ref<HitMarker> HitMarker::Instance;

UF_REGISTER(HitMarker, Behaviour) {
    t.Field("mark", &HitMarker::mark);
    t.Field("showTime", &HitMarker::showTime);
    t.Method("Show", &HitMarker::Show);
}

void HitMarker::Awake() {
    Instance = this;
    if (Image* m = mark.get()) m->gameObject()->SetActive(false);
}

void HitMarker::OnDestroy() {
    // A newer marker may have taken Instance in its Awake, so a marker clears it only while it is
    // still the holder.
    if (Instance.get() == this) Instance = nullptr;
}

// Real time: a mark shown while aiming (the game slowed down) goes as quickly.
void HitMarker::Show() {
    // A call during a flash moves the hide time on: hits at 10.00 and 10.10 with showTime 0.15
    // keep the mark up until 10.25.
    hideAt_ = Time::realtimeSinceStartup() + showTime;
    ++timesShown;
    if (Image* m = mark.get()) m->gameObject()->SetActive(true);
}

void HitMarker::Update() {
    if (hideAt_ < 0.0f || Time::realtimeSinceStartup() < hideAt_) return;
    hideAt_ = -1.0f;
    if (Image* m = mark.get()) m->gameObject()->SetActive(false);
}

}  // namespace uf
