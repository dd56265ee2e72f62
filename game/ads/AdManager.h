#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

// The game's access point to advertising. The first one to wake up in a run becomes the single
// instance, survives scene loads and asks for the start-up banner; later ones (the menu scene
// loaded again) remove themselves. Every request forwards to the AdsIntegration on its object.
class AdManager : public Behaviour {
    UF_OBJECT(AdManager)
public:
    static bool firstTime;
    static Ref<AdManager> admanagerInstance;
    // Set by the level when it starts with an ad manager present and by its watch-video button,
    // cleared by the menu; nothing reads it.
    static bool InGameReward;

    void Awake() override;

    void ShowBannerAd();
    void onclickshowbanner();
    void OnClickHideBanner();
    void ShowInterstitial();
    void ShowAdmobRewardVideo();

    // The registered instance, or null when no ad object has woken up yet.
    static AdManager* Instance() { return admanagerInstance.get(); }
};

}  // namespace uf
