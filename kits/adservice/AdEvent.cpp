/*
 * Turns event and kind codes into fixed names through switches without a default, which lets a
 * compiler warn about an enumerator left out.
 */
#include "kits/adservice/AdEvent.h"

namespace uf {

const char* AdEventName(AdEvent event) {
    switch (event) {
        case AdEvent::LoadFailed: return "LoadFailed";
        case AdEvent::Closed: return "Closed";
        case AdEvent::Finished: return "Finished";
        case AdEvent::Clicked: return "Clicked";
        case AdEvent::Loaded: return "Loaded";
        case AdEvent::Shown: return "Shown";
        case AdEvent::ShowFailed: return "ShowFailed";
        case AdEvent::Purchase: return "Purchase";
    }
    // Reached only by a value outside the enumerators, so the caller still gets a printable
    // string.
    return "Unknown";
}

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "Banner";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::RewardedVideo: return "RewardedVideo";
    }
    return "Unknown";
}

}  // namespace uf
