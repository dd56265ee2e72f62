#pragma once
#include <string>

namespace uf {

// The three kinds of advertisement the network serves.
enum class AdKind { Banner = 0, Interstitial = 1, RewardedVideo = 2 };

// Event codes passed to the callbacks; the values are the network's own and fixed.
enum class AdEvent {
    LoadFailed = -1,
    Closed = 0,
    Finished = 1,  // a rewarded video was watched to the end
    Clicked = 2,
    Loaded = 3,
    Shown = 4,
    ShowFailed = 5,
    Purchase = 6,
};

// "LoadFailed", "Closed", ... as the network names its events in logs.
const char* AdEventName(AdEvent event);
const char* AdKindName(AdKind kind);

}  // namespace uf
