#pragma once
#include "engine/base/Ref.h"
#include "kits/display/DisplayElement.h"

namespace uf {

class GameObject;
class Image;
class TPSPlayer;

// The crosshair: red over an enemy or a zombie, white over anything else, none while running
// (unless told otherwise), unarmed, throwing, driving, or looking through a scope.
class PlayerCrosshair : public DisplayElement {
    UF_OBJECT(PlayerCrosshair)
public:
    Ref<Image> peacefulCrosshair;
    Ref<Image> enemyCrosshair;
    bool showCrosshairWhileRunning = true;
    Ref<TPSPlayer> _player;

    void UpdateAim();
    static bool IsEnemy(const GameObject* go);

    void Start() override;
    void Update() override;

protected:
    void Subscribe() override { SubscribeShowHide(); }
    void Unsubscribe() override { UnsubscribeShowHide(); }

private:
    void Set(bool enemy, bool peaceful);
};

}  // namespace uf
