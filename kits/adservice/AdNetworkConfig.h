#pragma once

namespace uf {

// How the simulated network behaves: all times are real seconds, so ads load and close while
// the game is paused, as a real network's would.
struct AdNetworkConfig {
    double loadDelay = 3.0;             // from initialization, or from the close of the last ad
    double retryDelay = 10.0;           // from a load that found no fill to the next attempt
    double fillRate = 0.8;              // chance that a load brings an ad (0..1)
    double interstitialDuration = 5.0;  // an interstitial closes itself after this long
    double rewardedDuration = 15.0;     // a rewarded video reports finished, then closes
};

}  // namespace uf
