/*
 * Passes each ad request on to the AdsIntegration on the same object, looking it up afresh for
 * every call. Awake decides which object stays, using two statics shared between managers:
 * admanagerInstance holds the one kept, and firstTime lets the start-up work run once. The
 * start-up banner goes through the same path as a banner asked for later.
 */
#include "game/ads/AdManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/ads/AdsIntegration.h"

namespace uf {

bool AdManager::firstTime = true;
Ref<AdManager> AdManager::admanagerInstance;
bool AdManager::InGameReward = false;

UF_REGISTER(AdManager, Behaviour) {
    t.Static("firstTime", &AdManager::firstTime);
    t.Static("admanagerInstance", &AdManager::admanagerInstance);
    t.Static("InGameReward", &AdManager::InGameReward);
    t.Method("ShowBannerAd", &AdManager::ShowBannerAd);
    t.Method("onclickshowbanner", &AdManager::onclickshowbanner);
    t.Method("OnClickHideBanner", &AdManager::OnClickHideBanner);
    t.Method("ShowInterstitial", &AdManager::ShowInterstitial);
    t.Method("ShowAdmobRewardVideo", &AdManager::ShowAdmobRewardVideo);
}

namespace {

// A null result has already been logged, so callers just drop the request.
AdsIntegration* IntegrationOf(const AdManager& manager) {
    AdsIntegration* ads = manager.GetComponent<AdsIntegration>();
    if (!ads) Debug::LogError("AdManager on '" + manager.name() + "' has no AdsIntegration beside it");
    return ads;
}

}  // namespace

void AdManager::Awake() {
    if (!admanagerInstance) admanagerInstance = this;
    else if (admanagerInstance != this) Destroy(gameObject());
    // A duplicate runs on to here after its Destroy call, but the first manager has already
    // cleared firstTime, so it schedules no second banner.
    if (firstTime) {
        firstTime = false;
        // The method is given by name, so renaming ShowBannerAd means changing this string and the
        // registration too.
        Invoke("ShowBannerAd", 1.5f);
        DontDestroyOnLoad(gameObject());
    }
}

void AdManager::ShowBannerAd() { onclickshowbanner(); }

void AdManager::onclickshowbanner() {
    if (AdsIntegration* ads = IntegrationOf(*this)) ads->ShowBanner();
}

void AdManager::OnClickHideBanner() {
    if (AdsIntegration* ads = IntegrationOf(*this)) ads->HideBanner();
}

void AdManager::ShowInterstitial() {
    if (AdsIntegration* ads = IntegrationOf(*this)) ads->ShowInterstitial();
}

void AdManager::ShowAdmobRewardVideo() {
    if (AdsIntegration* ads = IntegrationOf(*this)) ads->ShowRewardedVideo();
}

}  // namespace uf
