/*
 * Turns one finger's position into the movement vector that FPSInputs reads through Instance. A
 * press claims the stick by storing its pointer id, drags and lifts count only when they carry
 * that id, and -1 means the stick is free.
 */
#include "kits/fps/FPSJoystick.h"

#include <glm/geometric.hpp>

#include "engine/input/Input.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "kits/fps/FPSTouchControls.h"

namespace uf {

FPSJoystick* FPSJoystick::Instance = nullptr;

UF_REGISTER(FPSJoystick, Behaviour) {
    t.Field("radius", &FPSJoystick::radius);
    t.Field("floating", &FPSJoystick::floating);
    t.Field("handle", &FPSJoystick::handle);
    t.Field("background", &FPSJoystick::background);
    t.Field("inputVector", &FPSJoystick::inputVector);
}

void FPSJoystick::CheckFields(ReadContext& ctx) const {
    // Follow divides by the radius. Written as a negation, the test also rejects NaN.
    if (!(radius > 0.0f))
        ctx.Error("radius must be above 0 (the knob's travel in canvas units), got " + std::to_string(radius));
}

void FPSJoystick::Awake() {
    preview_ = FPSTouchControls::InPreview(*gameObject());
    // A preview copy must not take Instance, or the player would read a stick that never moves.
    if (!preview_) Instance = this;
    if (background) restPosition_ = background->anchoredPosition;
}

// Without this, a stick disabled under a finger would go on pushing the player.
void FPSJoystick::OnDisable() { Release(); }

void FPSJoystick::OnDestroy() {
    // A newer joystick may have taken over Instance, and that one must stay.
    if (Instance == this) Instance = nullptr;
}

void FPSJoystick::SetRestPosition(glm::vec2 anchored) {
    restPosition_ = anchored;
    if (background && !isHeld()) background->anchoredPosition = anchored;
}

void FPSJoystick::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void FPSJoystick::OnPointerDown(const PointerEventData& eventData) {
    if (isHeld() || preview_) return;  // a second finger on the area does not steal the stick
    pointerId_ = eventData.pointerId;
    Input::State().NoteDevice(InputDevice::Touch);  // dragging the stick is playing by touch
    // The base moves first because Follow measures the finger from it.
    if (floating && background) background->SetPivotScreenPosition(eventData.position);
    Follow(eventData.position);
}

void FPSJoystick::OnDrag(const PointerEventData& eventData) {
    if (eventData.pointerId == pointerId_) Follow(eventData.position);
}

void FPSJoystick::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.pointerId == pointerId_) Release();
}

void FPSJoystick::Follow(glm::vec2 screenPoint) {
    RectTransform* base = background ? background.get() : static_cast<RectTransform*>(nullptr);
    const auto local = base ? base->ScreenToLocal(screenPoint) : std::optional<glm::vec2>{};
    if (!local || !(radius > 0.0f)) return;
    // The knob travels from the base's centre, whatever the base's pivot.
    const auto rect = base->rect();
    const glm::vec2 centre = rect ? rect->center() : glm::vec2(0.0f);
    glm::vec2 offset = (*local - centre) / radius;
    // With radius 80, a finger 120 right and 160 up gives (1.5, 2), cut to (0.6, 0.8); the knob
    // then sits at (48, 64).
    if (glm::dot(offset, offset) > 1.0f) offset = glm::normalize(offset);
    inputVector = {offset.x, 0.0f, offset.y};
    if (handle) handle->anchoredPosition = offset * radius;
}

void FPSJoystick::Release() {
    pointerId_ = -1;
    inputVector = glm::vec3(0.0f);
    if (handle) handle->anchoredPosition = glm::vec2(0.0f);
    if (background) background->anchoredPosition = restPosition_;
}

}  // namespace uf
