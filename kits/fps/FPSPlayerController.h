#pragma once
#include <functional>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"
#include "kits/fps/FPSInputs.h"

namespace uf {

class AudioSource;
class CharacterController;
class FPSCameraController;
class Image;

// The player's body: walks, runs, crouches and jumps on its CharacterController along the
// camera controller's yaw, falls under gravity, and carries the player's health. Every frame it
// refreshes `inputs` first (touch or desktop, by the last device used), then moves.
//
// A hit (ApplyDamage) flashes the screen red, jolts the view and plays the hurt sound; at zero
// health the player dies once (isDead, onDeath). The pause input (Esc/P, Start) raises onPause,
// or onResume while the game is paused.
class FPSPlayerController : public Behaviour {
    UF_OBJECT(FPSPlayerController)
public:
    static FPSPlayerController* Instance;
    // The game's answer to the pause input (its level pauses or resumes); called beside the
    // onPause / onResume events with true to pause, false to resume.
    static std::function<void(bool pause)>& pauseHook();

    float walkSpeed = 4.0f;
    float runSpeed = 7.0f;
    float crouchSpeed = 2.0f;
    float jumpHeight = 1.0f;
    float gravity = 20.0f;
    float crouchHeight = 1.2f;     // the capsule's height while crouching
    float speedMultiplier = 1.0f;  // powerups
    float kickDegrees = 2.5f;
    float footstepDistance = 2.2f;  // metres walked between two footsteps
    float fallLimit = -60.0f;       // below this height the player has left the world
    int health = 100;
    int maxHealth = 100;
    bool invincible = false;
    FPSInputs inputs;
    Ref<FPSCameraController> cameraController;
    Ref<Image> damageFlash;
    Ref<AudioSource> hurtSound;
    Ref<AudioSource> footstepSound;
    CustomEvents onDeath;
    CustomEvents onHit;
    CustomEvents onPause;
    CustomEvents onResume;

    bool isDead = false;
    // The movement state of the last frame (dumps show them).
    bool grounded_ = false;
    bool moving_ = false;
    bool running_ = false;
    bool crouching_ = false;
    bool isGrounded() const { return grounded_; }
    bool isMoving() const { return moving_; }
    bool isRunning() const { return running_; }
    bool isCrouching() const { return crouching_; }
    float healthFraction() const;

    void ApplyDamage(int amount);
    void AddHealth(int amount);
    void Die();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    void ReadInputs();
    void Move(float dt);
    void Crouch(float dt);
    void Footsteps(float travelled);
    void FadeFlash(float dt);
    float Yaw() const;

    CharacterController* body_ = nullptr;
    float verticalSpeed_ = 0.0f;
    float standHeight_ = 2.0f;
    float standCentreY_ = 1.0f;
    float stepTravel_ = 0.0f;
    float flash_ = 0.0f;
    bool pauseHeld_ = false;
    bool missingBodyReported_ = false;
};

}  // namespace uf
