#include "kits/fps/FPSTouchControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "kits/fps/FPSButton.h"
#include "kits/fps/FPSJoystick.h"

namespace uf {

UF_REGISTER(FPSTouchControls, Behaviour) {
    t.Field("opacity", &FPSTouchControls::opacity);
    t.Field("extraControls", &FPSTouchControls::extraControls);

}

void FPSTouchControls::Start() { Collect(); }

void FPSTouchControls::Collect() {
    controls_.clear();
    groups_.clear();
    auto add = [this](GameObject* go) {
        if (!go) return;
        for (const auto& known : controls_)
            if (known.get() == go) return;
        controls_.emplace_back(go);
        CanvasGroup* group = go->GetComponent<CanvasGroup>();
        if (!group) group = go->AddComponent<CanvasGroup>();
        groups_.emplace_back(group);
    };
    for (FPSJoystick* stick : FindObjectsOfType<FPSJoystick>(true)) add(stick->gameObject());
    for (FPSButton* button : FindObjectsOfType<FPSButton>(true)) add(button->gameObject());
    for (const auto& extra : extraControls) add(extra.get());
    applied_ = false;
}

void FPSTouchControls::Update() { Show(Input::State().touchMode()); }

void FPSTouchControls::Show(bool visible) {
    if (applied_ && visible == shown_) return;
    shown_ = visible;
    applied_ = true;
    for (const auto& group : groups_) {
        CanvasGroup* g = group.get();
        if (!g) continue;
        g->alpha = visible ? opacity : 0.0f;
        g->blocksRaycasts = visible;
        g->interactable = visible;
    }
}

}  // namespace uf
