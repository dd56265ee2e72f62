#include "kits/adservice/AdNetwork.h"

#include "engine/reflect/TypeBuilder.h"
#include "kits/adservice/AdService.h"

namespace uf {

UF_REGISTER(AdNetwork, Behaviour) {
    t.Field("loadDelay", &AdNetwork::loadDelay);
    t.Field("retryDelay", &AdNetwork::retryDelay);
    t.Field("fillRate", &AdNetwork::fillRate);
    t.Field("interstitialDuration", &AdNetwork::interstitialDuration);
    t.Field("rewardedDuration", &AdNetwork::rewardedDuration);
    t.Method("CloseShownAd", &AdNetwork::CloseShownAd);
    t.Method("ClickShownAd", &AdNetwork::ClickShownAd);
}

void AdNetwork::Awake() {
    // Loads compare against the settings when they fall due, so the order in which this and
    // the service's initialization wake up does not matter.
    AdService::Configure({loadDelay, retryDelay, fillRate, interstitialDuration, rewardedDuration});
}

void AdNetwork::CloseShownAd() { AdService::CloseShownAd(); }
void AdNetwork::ClickShownAd() { AdService::ClickShownAd(); }

}  // namespace uf
