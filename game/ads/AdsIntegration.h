#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "kits/adservice/AdEvent.h"

namespace uf {

// Wraps the advertising service: initializes it with fixed privacy flags, places the banner,
// shows an interstitial or a rewarded video only when one is ready, logs the service's events
// and pays the menu's reward when a rewarded video has been shown.
class AdsIntegration : public Behaviour {
    UF_OBJECT(AdsIntegration)
public:
    static const std::string kTag;  // starts every log line of the ads

    bool isTimes = true;  // until the first banner request, which places the banner

    void Awake() override;

    void ShowBanner();
    void ShowBannerTop();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewardedVideo();

    // The service's callbacks, one per kind of ad.
    static void OnBannerEvent(AdEvent event, const std::string& error);
    static void OnInterstitialEvent(AdEvent event, const std::string& error);
    static void OnRewardedVideoEvent(AdEvent event, const std::string& error);
};

}  // namespace uf
