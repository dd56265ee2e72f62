/*
 * Shows and hides a HUD element by moving its CanvasGroup's alpha to 1 or 0. Show and Hide record
 * the wanted state, then FadeTo switches input at once and either sets the alpha directly or
 * starts Fade to move it over several frames. Enabling and disabling call the virtual Subscribe
 * and Unsubscribe, which must mirror each other.
 */
#include "kits/display/DisplayElement.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "kits/display/GameEvents.h"

namespace uf {

UF_REGISTER(DisplayElement, ExtendedBehaviour) {
    t.Field("fadeTime", &DisplayElement::fadeTime);
    t.Method("Show", &DisplayElement::Show);
    t.Method("Hide", &DisplayElement::Hide);
}

void DisplayElement::CheckFields(ReadContext& ctx) const {
    // The negated comparison also catches NaN, which a plain fadeTime < 0 would let through.
    if (!(fadeTime >= 0.0f)) {
        PointerScope scope(ctx, "fadeTime");
        ctx.Error("fadeTime must be 0 or more seconds");
    }
}

void DisplayElement::OnEnable() { Subscribe(); }
void DisplayElement::OnDisable() { Unsubscribe(); }

void DisplayElement::Show() {
    shown_ = true;
    FadeTo(1.0f);
}

void DisplayElement::Hide() {
    shown_ = false;
    FadeTo(0.0f);
}

// The owner and these names are the keys that UnsubscribeShowHide removes by, so the two lists
// must stay in step. A second call without a removal between logs a duplicate for each event.
void DisplayElement::SubscribeShowHide() {
    GameEvents::SceneLoaded.Add(this, "Show", [this] { Show(); });
    GameEvents::GamePaused.Add(this, "Hide", [this] { Hide(); });
    GameEvents::GameResumed.Add(this, "Show", [this] { Show(); });
    GameEvents::PlayerDied.Add(this, "Hide", [this] { Hide(); });
}

void DisplayElement::UnsubscribeShowHide() {
    GameEvents::SceneLoaded.Remove(this, "Show");
    GameEvents::GamePaused.Remove(this, "Hide");
    GameEvents::GameResumed.Remove(this, "Show");
    GameEvents::PlayerDied.Remove(this, "Hide");
}

void DisplayElement::FadeTo(float alpha) {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) {
        Debug::LogError(GetTypeInfo().name + " on '" + name() + "': no CanvasGroup to fade");
        return;
    }
    // Input follows the target, not the present alpha: an element that starts to hide stops taking
    // clicks while it is still visible.
    group->interactable = alpha > 0.0f;
    group->blocksRaycasts = alpha > 0.0f;
    // Two fades running together would both write alpha, so the old one stops first.
    if (fade_) StopCoroutine(fade_);
    fade_ = {};
    if (fadeTime <= 0.0f || !gameObject()->activeInHierarchy()) {
        group->alpha = alpha;
        return;
    }
    fade_ = StartCoroutine(Fade(alpha));
}

Routine DisplayElement::Fade(float target) {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    const float start = group->alpha;
    // Starting from the present alpha lets a fade reversed halfway go on without a jump. With
    // fadeTime 0.2, start 0 and target 1, the alpha is 0.25 after 0.05 seconds.
    for (float t = 0.0f; t < fadeTime; t += Time::unscaledDeltaTime()) {
        group->alpha = start + (target - start) * std::clamp(t / fadeTime, 0.0f, 1.0f);
        co_await NextFrame{};
    }
    // The loop ends when t reaches fadeTime, before writing the end value, so it is set exactly
    // here.
    group->alpha = target;
}

}  // namespace uf
