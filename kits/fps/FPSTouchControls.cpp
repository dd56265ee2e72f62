/*
 * Gathers the joysticks, buttons and extra objects once, records the layout each was authored
 * with, and rebuilds the visible layout from those records whenever a setting changes. Because
 * ApplyLayout starts from the records and not from what is on screen, calling it again never
 * scales or mirrors twice. Visibility runs apart from layout: Update asks for it every frame, and
 * Show touches the canvas groups only when the answer changes or applied_ has been cleared.
 */
#include "kits/fps/FPSTouchControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "kits/fps/FPSButton.h"
#include "kits/fps/FPSJoystick.h"
#include "kits/fps/TouchCameraInput.h"

namespace uf {

UF_REGISTER(FPSTouchControls, Behaviour) {
    t.Field("opacity", &FPSTouchControls::opacity);
    t.Field("buttonScale", &FPSTouchControls::buttonScale);
    t.Field("mirrored", &FPSTouchControls::mirrored);
    t.Field("preview", &FPSTouchControls::preview);
    t.Field("extraControls", &FPSTouchControls::extraControls);
}

namespace {

// Anchored positions are offsets from the anchors, so once the anchors are mirrored a sign flip is
// enough: x = -120 from a right-hand anchor becomes x = 120 from the left-hand one.
glm::vec2 Mirror(glm::vec2 anchored, bool mirrored) { return mirrored ? glm::vec2(-anchored.x, anchored.y) : anchored; }

}  // namespace

bool FPSTouchControls::InPreview(const GameObject& go) {
    const FPSTouchControls* set = go.GetComponentInParent<FPSTouchControls>();
    return set && set->preview;
}

void FPSTouchControls::Start() {
    if (!collected_) Collect();
    ApplyLayout();
}

// Runs from Start or from the first ApplyLayout, whichever comes first, so the authored values are
// recorded before a setting can overwrite them.
void FPSTouchControls::Collect() {
    collected_ = true;
    controls_.clear();
    if (preview) {
        for (FPSJoystick* stick : gameObject()->GetComponentsInChildren<FPSJoystick>(true)) Add(stick->gameObject());
        for (FPSButton* button : gameObject()->GetComponentsInChildren<FPSButton>(true)) Add(button->gameObject());
    } else {
        // A search of the whole scene also finds the layout editor's copies, which must not be
        // recorded as the player's controls.
        for (FPSJoystick* stick : FindObjectsOfType<FPSJoystick>(true))
            if (!InPreview(*stick->gameObject())) Add(stick->gameObject());
        for (FPSButton* button : FindObjectsOfType<FPSButton>(true))
            if (!InPreview(*button->gameObject())) Add(button->gameObject());
    }
    for (const auto& extra : extraControls) Add(extra.get());
    // The groups just recorded have not been written yet; without this Show would return early
    // when the visibility is unchanged.
    applied_ = false;
}

void FPSTouchControls::Add(GameObject* go) {
    if (!go) return;
    // An extra control may also be a button found above; its first record stands.
    for (const Control& known : controls_)
        if (known.object.get() == go) return;
    Control c;
    c.object = go;
    RectTransform* own = dynamic_cast<RectTransform*>(go->transform());
    const FPSJoystick* stick = go->GetComponent<FPSJoystick>();
    // A joystick moves by its base while its own rect is the touch area; without a base its own
    // rect serves as both. An object with no RectTransform to move is dropped below.
    c.rect = stick && stick->background ? stick->background.get() : own;
    if (stick) c.area = own;
    if (!c.rect) return;
    c.anchorMin = c.rect->anchorMin;
    c.anchorMax = c.rect->anchorMax;
    c.pivot = c.rect->pivot;
    c.position = c.rect->anchoredPosition;
    c.scale = c.rect->localScale();
    if (c.area) {
        c.areaMin = c.area->anchorMin;
        c.areaMax = c.area->anchorMax;
    }
    CanvasGroup* group = go->GetComponent<CanvasGroup>();
    c.group = group ? group : go->AddComponent<CanvasGroup>();
    controls_.push_back(c);
}

// Places are keyed by object name, so controls that share a name share a place.
glm::vec2 FPSTouchControls::PlaceOf(const Control& control) const {
    const auto it = places_.find(control.object ? control.object->name : "");
    return it == places_.end() ? control.position : it->second;
}

// Opacity does not affect layout, so clearing applied_ is enough: the next Update writes the new
// alpha.
void FPSTouchControls::SetOpacity(float value) {
    opacity = value;
    applied_ = false;
}

void FPSTouchControls::SetButtonScale(float value) {
    buttonScale = value;
    ApplyLayout();
}

void FPSTouchControls::SetMirrored(bool value) {
    mirrored = value;
    ApplyLayout();
}

void FPSTouchControls::SetPlace(const std::string& name, glm::vec2 anchored) {
    places_[name] = anchored;
    ApplyLayout();
}

void FPSTouchControls::ClearPlaces() {
    places_.clear();
    ApplyLayout();
}

// Mirrored, an anchor span of 0.7 to 0.9 becomes 0.1 to 0.3, and a pivot x of 1 becomes 0. Places
// are kept unmirrored and flipped only here, so switching sides needs no change to them.
void FPSTouchControls::ApplyLayout() {
    if (!collected_) Collect();
    for (const Control& c : controls_) {
        RectTransform* rect = c.rect.get();
        if (!rect) continue;
        auto flipX = [this](glm::vec2 v) { return mirrored ? glm::vec2(1.0f - v.x, v.y) : v; };
        // Mirroring swaps the anchors' x edges: the span stays the same width.
        rect->anchorMin = mirrored ? glm::vec2(1.0f - c.anchorMax.x, c.anchorMin.y) : c.anchorMin;
        rect->anchorMax = mirrored ? glm::vec2(1.0f - c.anchorMin.x, c.anchorMax.y) : c.anchorMax;
        rect->pivot = flipX(c.pivot);
        const glm::vec2 place = Mirror(PlaceOf(c), mirrored);
        rect->SetLocalScale(glm::vec3(c.scale.x * buttonScale, c.scale.y * buttonScale, c.scale.z));
        // The joystick is told its new rest position instead of having its base moved directly.
        if (RectTransform* area = c.area.get()) {
            area->anchorMin = mirrored ? glm::vec2(1.0f - c.areaMax.x, c.areaMin.y) : c.areaMin;
            area->anchorMax = mirrored ? glm::vec2(1.0f - c.areaMin.x, c.areaMax.y) : c.areaMax;
            if (FPSJoystick* stick = c.object->GetComponent<FPSJoystick>()) stick->SetRestPosition(place);
        } else {
            rect->anchoredPosition = place;
        }
    }
    // Only the real set may change which side the camera input treats as the joystick's.
    if (!preview)
        if (TouchCameraInput* look = TouchCameraInput::Instance) look->JoystickOnRight = mirrored;
}

void FPSTouchControls::Update() { Show(preview || Input::State().touchMode()); }

// Alpha alone would leave invisible buttons catching touches, so raycasts and interaction are
// switched with it.
void FPSTouchControls::Show(bool visible) {
    if (applied_ && visible == shown_) return;
    shown_ = visible;
    applied_ = true;
    for (const Control& c : controls_) {
        CanvasGroup* g = c.group.get();
        if (!g) continue;
        g->alpha = visible ? opacity : 0.0f;
        g->blocksRaycasts = visible;
        g->interactable = visible;
    }
}

}  // namespace uf
