#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// The ad object's settings for the simulated network, handed to the service when the object
// wakes; its operations are the viewer's close and click on a shown full-screen ad.
class AdNetwork : public Behaviour {
    UF_OBJECT(AdNetwork)
public:
    float loadDelay = 3.0f;
    float retryDelay = 10.0f;
    float fillRate = 0.8f;
    float interstitialDuration = 5.0f;
    float rewardedDuration = 15.0f;

    void Awake() override;
    void CloseShownAd();
    void ClickShownAd();
};

}  // namespace uf
