/*
 * Runs the player: each frame it reads the inputs, then crouches, moves and checks for a fall, and
 * it keeps health and death. Crouch comes before Move, which uses its result for the speed and the
 * eye drop. Inputs are read even while paused or dead, since a paused game can only be resumed by
 * a press that still gets through. The camera supplies the walking direction and receives the
 * movement state in return.
 */
#include "kits/fps/FPSPlayerController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "kits/fps/FPSCameraController.h"

namespace uf {

FPSPlayerController* FPSPlayerController::Instance = nullptr;
// Returned by reference so that other code can assign the hook; ReadInputs tests it for empty
// before calling.
std::function<void(bool)>& FPSPlayerController::pauseHook() {
    static std::function<void(bool)> hook;  // made on first use, whatever the start-up order
    return hook;
}

UF_REGISTER(FPSPlayerController, Behaviour) {
    t.Field("walkSpeed", &FPSPlayerController::walkSpeed);
    t.Field("runSpeed", &FPSPlayerController::runSpeed);
    t.Field("crouchSpeed", &FPSPlayerController::crouchSpeed);
    t.Field("jumpHeight", &FPSPlayerController::jumpHeight);
    t.Field("gravity", &FPSPlayerController::gravity);
    t.Field("crouchHeight", &FPSPlayerController::crouchHeight);
    t.Field("speedMultiplier", &FPSPlayerController::speedMultiplier);
    t.Field("kickDegrees", &FPSPlayerController::kickDegrees);
    t.Field("footstepDistance", &FPSPlayerController::footstepDistance);
    t.Field("fallLimit", &FPSPlayerController::fallLimit);
    t.Field("health", &FPSPlayerController::health);
    t.Field("maxHealth", &FPSPlayerController::maxHealth);
    t.Field("invincible", &FPSPlayerController::invincible);
    t.Field("inputs", &FPSPlayerController::inputs);
    t.Field("cameraController", &FPSPlayerController::cameraController);
    t.Field("damageFlash", &FPSPlayerController::damageFlash);
    t.Field("hurtSound", &FPSPlayerController::hurtSound);
    t.Field("footstepSound", &FPSPlayerController::footstepSound);
    t.Field("onDeath", &FPSPlayerController::onDeath);
    t.Field("onHit", &FPSPlayerController::onHit);
    t.Field("onPause", &FPSPlayerController::onPause);
    t.Field("onResume", &FPSPlayerController::onResume);
    t.ReadOnly("isDead", &FPSPlayerController::isDead);
    t.ReadOnly("grounded", &FPSPlayerController::grounded_);
    t.ReadOnly("moving", &FPSPlayerController::moving_);
    t.ReadOnly("running", &FPSPlayerController::running_);
    t.ReadOnly("crouching", &FPSPlayerController::crouching_);
    t.Method("ApplyDamage", &FPSPlayerController::ApplyDamage);
    t.Method("AddHealth", &FPSPlayerController::AddHealth);
    t.Method("Die", &FPSPlayerController::Die);
}

void FPSPlayerController::CheckFields(ReadContext& ctx) const {
    const std::pair<float, const char*> amounts[] = {{walkSpeed, "walkSpeed"},
                                                     {runSpeed, "runSpeed"},
                                                     {crouchSpeed, "crouchSpeed"},
                                                     {jumpHeight, "jumpHeight"},
                                                     {gravity, "gravity"},
                                                     {speedMultiplier, "speedMultiplier"},
                                                     {footstepDistance, "footstepDistance"}};
    // The negated test also catches NaN. Gravity and jumpHeight end up under a square root in
    // Move, where a negative product would give NaN.
    for (const auto& [value, name] : amounts)
        if (!(value >= 0.0f)) ctx.Error(std::string(name) + " must not be negative, got " + std::to_string(value));
    if (maxHealth <= 0) ctx.Error("maxHealth must be above 0, got " + std::to_string(maxHealth));
    if (!(crouchHeight > 0.0f)) ctx.Error("crouchHeight must be above 0, got " + std::to_string(crouchHeight));
}

float FPSPlayerController::healthFraction() const {
    // The casts matter: 30 of 120 is 0.25, but integer division would give 0.
    return maxHealth > 0 ? std::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.0f, 1.0f) : 0.0f;
}

void FPSPlayerController::Awake() {
    Instance = this;
    body_ = GetComponent<CharacterController>();
    if (body_) {
        // The scene's capsule defines standing; Crouch shrinks it and measures against these two
        // values.
        standHeight_ = body_->height;
        standCentreY_ = body_->center.y;
    }
    if (!cameraController) cameraController = gameObject()->GetComponentInChildren<FPSCameraController>();
    // Follows the search above, so that the inputs also get a camera found among the children.
    if (!inputs.camController) inputs.camController = cameraController;
    health = std::min(health, maxHealth);
}

void FPSPlayerController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FPSPlayerController::Update() {
    ReadInputs();
    const float dt = Time::deltaTime();
    // Unscaled time lets the hurt flash fade during a pause too.
    FadeFlash(Time::unscaledDeltaTime());
    if (isDead || dt <= 0.0f) return;
    Crouch(dt);
    Move(dt);
    if (transform()->position().y < fallLimit) {
        Debug::LogWarning("FPSPlayerController: the player fell out of the world at height " +
                          std::to_string(transform()->position().y));
        // Die is called directly, so a fall kills even an invincible player.
        Die();
    }
}

void FPSPlayerController::ReadInputs() {
    // Set before HandleInputs, which chooses between touch and desktop reading by this flag.
    inputs.usingMobileInputs = Input::State().touchMode();
    inputs.HandleInputs();
    // pauseHeld_ holds last frame's state, so a button kept down for 30 frames toggles once.
    if (inputs.pauseInput && !pauseHeld_ && !isDead) {  // the dead cannot unfreeze the level
        // The time scale is only read here. Whatever listens to onPause or the hook has to stop
        // time, or the next press counts as a pause again.
        const bool pause = Time::timeScale() > 0.0f;
        if (pause) onPause.Invoke();
        else onResume.Invoke();
        if (pauseHook()) pauseHook()(pause);
    }
    pauseHeld_ = inputs.pauseInput;
}

float FPSPlayerController::Yaw() const {
    // The smoothed yaw is used, so walking forward matches the view on screen.
    if (const FPSCameraController* cam = cameraController.get()) return cam->yaw();
    return transform()->eulerAngles().y;
}

void FPSPlayerController::Crouch(float dt) {
    crouching_ = inputs.crouchInput;
    if (!body_) return;
    // The minimum keeps a crouchHeight above the standing height from making the player grow.
    const float wanted = crouching_ ? std::min(crouchHeight, standHeight_) : standHeight_;
    const float step = 6.0f * dt;  // metres per second of crouching or rising
    // Moves at most one step towards the wanted height, so 0.9 m takes 0.15 s. The centre drops by
    // half the loss: going from 1.8 to 1.2 lowers it by 0.3, and the capsule's bottom stays where
    // it was.
    body_->height += std::clamp(wanted - body_->height, -step, step);
    // The feet stay put: the capsule shrinks towards them.
    body_->center.y = standCentreY_ - (standHeight_ - body_->height) * 0.5f;
}

void FPSPlayerController::Move(float dt) {
    if (!body_) {
        // Reported once, as this would otherwise log every frame.
        if (!missingBodyReported_)
            Debug::LogError("FPSPlayerController: " + gameObject()->name + " has no CharacterController");
        missingBodyReported_ = true;
        return;
    }
    running_ = inputs.runInput && !crouching_;
    const float speed = (crouching_ ? crouchSpeed : running_ ? runSpeed : walkSpeed) * speedMultiplier;
    const float yaw = glm::radians(Yaw());
    // Yaw 0 faces +z and yaw 90 faces +x; right is forward turned a further 90 degrees.
    const glm::vec3 forward{std::sin(yaw), 0.0f, std::cos(yaw)};
    const glm::vec3 right{std::cos(yaw), 0.0f, -std::sin(yaw)};
    const glm::vec3 walk = (right * inputs.inputVector.x + forward * inputs.inputVector.y) * speed;

    // Without the reset, gravity would build up speed while standing, and stepping off a ledge
    // would start at that speed. The sign test leaves a starting jump alone.
    if (body_->isGrounded() && verticalSpeed_ < 0.0f) verticalSpeed_ = -1.0f;  // keeps to the ground
    if (inputs.jumpInput && body_->isGrounded()) {
        // The launch speed that just reaches jumpHeight: gravity 10 and height 1.25 give sqrt(25)
        // = 5. Clearing the flag makes one press one jump.
        verticalSpeed_ = std::sqrt(2.0f * gravity * jumpHeight);
        inputs.jumpInput = false;
    }
    verticalSpeed_ -= gravity * dt;
    const glm::vec3 before = transform()->position();
    const CollisionFlags flags = body_->Move((walk + glm::vec3(0.0f, verticalSpeed_, 0.0f)) * dt);
    // Otherwise the player would hang under a ceiling until gravity had used up the upward speed.
    if (HasFlag(flags, CollisionFlags::Above) && verticalSpeed_ > 0.0f) verticalSpeed_ = 0.0f;
    grounded_ = body_->isGrounded();
    // Measured from the real change of position, so pushing against a wall counts as standing
    // still, without steps or bob. Height is dropped so that vertical motion does not count.
    glm::vec3 travel = transform()->position() - before;
    travel.y = 0.0f;
    moving_ = grounded_ && glm::length(travel) > 0.001f;
    Footsteps(moving_ ? glm::length(travel) : 0.0f);
    if (FPSCameraController* cam = cameraController.get()) {
        const char* state = !moving_ ? "" : crouching_ ? "Crouch" : running_ ? "Run" : "Walk";
        cam->SetMovement(state, standHeight_ - body_->height);
    }
}

void FPSPlayerController::Footsteps(float travelled) {
    stepTravel_ += travelled;
    // A distance of 0 turns footsteps off. Travel carries over between walks: with 2 set, 1.5 now
    // and 0.5 later make one step.
    if (stepTravel_ < footstepDistance || footstepDistance <= 0.0f) return;
    stepTravel_ = 0.0f;
    if (AudioSource* steps = footstepSound.get()) steps->PlayOneShot(steps->clip.empty() ? "footstep" : steps->clip);
}

void FPSPlayerController::FadeFlash(float dt) {
    Image* image = damageFlash.get();
    if (!image) return;
    // At 1.5 per second, the 0.55 set by a hit is gone in about 0.37 s.
    flash_ = std::max(0.0f, flash_ - dt * 1.5f);
    image->color.a = flash_;
    // Keeps the overlay from catching presses meant for the controls.
    image->raycastTarget = false;
}

void FPSPlayerController::ApplyDamage(int amount) {
    if (isDead || invincible || amount <= 0) return;
    health = std::max(0, health - amount);
    flash_ = 0.55f;
    // A zero step shows the new flash at once without fading it.
    FadeFlash(0.0f);
    if (FPSCameraController* cam = cameraController.get()) cam->Kick(kickDegrees);
    if (AudioSource* hurt = hurtSound.get()) hurt->PlayOneShot(hurt->clip.empty() ? "bite" : hurt->clip);
    onHit.Invoke();
    // Health is read again after onHit, so a listener that heals can still prevent the death. On a
    // fatal hit onHit fires before onDeath.
    if (health <= 0) Die();
}

void FPSPlayerController::AddHealth(int amount) {
    // Healing does not bring back the dead.
    if (isDead || amount <= 0) return;
    health = std::min(maxHealth, health + amount);
}

void FPSPlayerController::Die() {
    if (isDead) return;
    // Set before onDeath fires, so a listener that calls Die or ApplyDamage returns at once.
    isDead = true;
    health = 0;
    moving_ = false;
    if (FPSCameraController* cam = cameraController.get()) {
        // Update stops short of Move from now on, and the camera would go on bobbing with the last
        // state it was given.
        cam->SetMovement("", 0.0f);
        cam->ReleaseCursor();
    }
    onDeath.Invoke();
}

}  // namespace uf
