/*
 * Refills a bar image from the player's hit points each time the hit points event fires, between
 * Subscribe and Unsubscribe.
 */
#include "game/weapons/PlayerHP.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "kits/display/GameEvents.h"
#include "kits/tps/TPSPlayer.h"

namespace uf {

UF_REGISTER(PlayerHP, DisplayElement) {
    t.Field("healthBar", &PlayerHP::healthBar);
    t.Method("OnPlayerChangedHP", &PlayerHP::OnPlayerChangedHP);
}

void PlayerHP::Subscribe() {
    SubscribeShowHide();
    GameEvents::PlayerHitPointsChanged.Add(this, "OnPlayerChangedHP", [this] { OnPlayerChangedHP(); });
}

void PlayerHP::Unsubscribe() {
    UnsubscribeShowHide();
    // The handler is found again by owner and name, so this name must match the one given to Add.
    GameEvents::PlayerHitPointsChanged.Remove(this, "OnPlayerChangedHP");
}

void PlayerHP::OnPlayerChangedHP() {
    const TPSPlayer* player = TPSPlayer::Instance.get();
    // The bar is full at 100 hit points; 45 fill it to 0.45.
    if (Image* bar = healthBar.get(); bar && player) bar->SetFillAmount(player->hitPoints / 100.0f);
}

}  // namespace uf
