#pragma once
#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Camera;
class GameControllerScript;
class GameObject;
class FPSPlayerController;

// Auto fire: while on, every physics step casts a ray through the centre of the view and holds
// the trigger exactly while it rests on an enemy (a zombie, a dog, a soldier, a turret or its
// shell; a head only within 15 m). While on it owns the trigger: a held fire button is let go
// unless an enemy is in the sights. Off, it does nothing.
class AutoFireScript : public Behaviour {
    UF_OBJECT(AutoFireScript)
public:
    static constexpr float kRange = 100.0f;
    static constexpr float kHeadRange = 15.0f;

    Ref<GameControllerScript> GCS;
    bool AutoFire = false;
    Ref<Camera> Cam;

    void Toggle_Changed(bool newVal);
    // Whether auto fire shoots at `target`, seen from `playerPosition`.
    static bool IsEnemy(const GameObject& target, const glm::vec3& playerPosition);

    void Start() override;
    void FixedUpdate() override;

private:
    Ref<FPSPlayerController> player_;  // whose inputs it writes, taken at start
};

}  // namespace uf
