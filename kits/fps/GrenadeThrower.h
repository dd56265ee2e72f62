#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "kits/fps/ViewModel.h"

namespace uf {

class GameObject;
class Text;

// Throws copies of a grenade (an object whose item implements IThrowable) from the camera on
// the throw input, forward and a little up so it flies in an arc. The stock is shown on the
// grenade button. With a throw view (arms holding a grenade) the weapon in hand is put out of
// sight, the arms pull the pin and throw, and the grenade leaves at the throw's release;
// without one it leaves at once.
class GrenadeThrower : public Behaviour {
    UF_OBJECT(GrenadeThrower)
public:
    static Ref<GrenadeThrower> Instance;

    Ref<GameObject> grenadeTemplate;
    int count = 3;
    float throwForce = 15.0f;  // metres a second along the view
    float throwLift = 3.0f;    // metres a second upwards on top
    float throwTime = 0.5f;    // the hand is busy this long after the grenade leaves
    Ref<Text> countText;
    // The arms and the grenade they hold, switched on for a throw; their clips "pin" and "throw".
    Ref<GameObject> throwView;
    Ref<GameObject> heldGrenade;  // the grenade in that hand, out of sight once the real one flies
    float pinTime = 0.35f;        // the pin comes out (the "pin" clip is fitted to it)
    float releaseTime = 0.2f;     // into the "throw" clip, the hand lets go

    void Throw();
    void AddGrenades(int amount);
    bool isThrowing() const { return throwing_; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    void ShowCount();
    Routine ThrowRoutine();
    void Release();
    void TakeUpGrenade(GameObject& view);
    void HideWeaponInHand();
    void EndThrow();
    void SetThrowing(bool on);

    bool held_ = false;
    bool throwing_ = false;
    ViewModel hand_;                       // the throw view's clip players
    std::vector<Ref<GameObject>> hidden_;  // the weapon's parts put out of sight for the throw
};

}  // namespace uf
