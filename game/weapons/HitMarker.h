#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Image;

// The short mark around the crosshair that tells the player a shot struck an enemy.
class HitMarker : public Behaviour {
    UF_OBJECT(HitMarker)
public:
    static Ref<HitMarker> Instance;

    Ref<Image> mark;
    float showTime = 0.15f;
    // Every flash so far (a shotgun's pellets flash once each): what an onlooker counts as hits.
    int timesShown = 0;

    void Show();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    float hideAt_ = -1.0f;
};

}  // namespace uf
