#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameObject;
class Text;

// Throws copies of a grenade (an object whose item implements IThrowable) from the camera on
// the throw input, forward and a little up so it flies in an arc. The stock is shown on the
// grenade button.
class GrenadeThrower : public Behaviour {
    UF_OBJECT(GrenadeThrower)
public:
    static Ref<GrenadeThrower> Instance;

    Ref<GameObject> grenadeTemplate;
    int count = 3;
    float throwForce = 15.0f;  // metres a second along the view
    float throwLift = 3.0f;    // metres a second upwards on top
    float throwTime = 0.5f;    // the hand is busy this long
    Ref<Text> countText;

    void Throw();
    void AddGrenades(int amount);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    void ShowCount();
    Routine Busy();
    bool held_ = false;
    bool throwing_ = false;
};

}  // namespace uf
