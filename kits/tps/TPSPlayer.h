#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameObject;

// The player's state as the display elements read it, fed every frame from the first-person
// player: alive, running, unarmed (weapon put away), throwing, aiming (and whether the sight is
// a first-person scope), what the view's centre is on, and the hit points (100 full). A change
// of hit points and the death are raised as the class-wide game events.
class TPSPlayer : public Behaviour {
    UF_OBJECT(TPSPlayer)
public:
    static Ref<TPSPlayer> Instance;

    bool isAlive = true;
    bool isRunning = false;
    bool isUnarmed = false;
    bool isThrowing = false;
    bool isDriving = false;
    bool isAiming = false;
    bool scopeIsFirstPerson = false;
    Ref<GameObject> aimHit;
    float hitPoints = 100.0f;
    float aimRange = 100.0f;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void ReadWeapon();
    void ReadAim();
    bool diedRaised_ = false;
};

}  // namespace uf
