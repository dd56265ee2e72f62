/*
 * Passes the app's static ad calls to the ad network system of the running engine, looked up
 * afresh on each call so that no pointer outlives a run. Commands go through WithNetwork and are
 * dropped when there is no network, while queries answer with false, an empty optional or the
 * default position. The fill override is the one piece of state kept here, and it works without a
 * network.
 */
#include "kits/adservice/AdService.h"

#include "engine/core/Engine.h"
#include "engine/core/LaunchSettings.h"
#include "kits/adservice/AdNetworkSystem.h"

namespace uf {

namespace {

// Empty means no override, which is different from an override of 0. The number is stored as
// given, without clamping, and stays until ClearFillOverride, even across engine runs.
std::optional<double> fillOverride;

// The running engine's network; none between runs, when every call does nothing.
AdNetworkSystem* Network() { return AdNetworkSystem::Find(); }

// Calls fn before returning and never stores it, so the callers' lambdas may capture their
// arguments by reference.
template <class Fn>
void WithNetwork(Fn fn) {
    if (AdNetworkSystem* n = Network()) fn(*n);
}

}  // namespace

// Reads the whole consent record, changes one flag and writes it back, so the other flags keep
// their values. The two setters below work the same way.
void AdService::SetUserConsent(bool value) {
    WithNetwork([&](AdNetworkSystem& n) {
        AdConsent c = n.Consent();
        c.userConsent = value;
        n.SetConsent(c);
    });
}
void AdService::SetUnderAgeOfConsent(bool value) {
    WithNetwork([&](AdNetworkSystem& n) {
        AdConsent c = n.Consent();
        c.underAgeOfConsent = value;
        n.SetConsent(c);
    });
}
void AdService::SetDoNotSell(bool value) {
    WithNetwork([&](AdNetworkSystem& n) {
        AdConsent c = n.Consent();
        c.doNotSell = value;
        n.SetConsent(c);
    });
}
void AdService::Initialize() {
    WithNetwork([](AdNetworkSystem& n) { n.Initialize(); });
}
bool AdService::IsInitialized() { return Network() && Network()->IsInitialized(); }
std::optional<AdConsent> AdService::ConsentAtInitialize() {
    return Network() ? Network()->ConsentAtInitialize() : std::nullopt;
}

// A callback given while no engine runs is lost, not kept for the next run, so it has to be set
// once the engine is up.
void AdService::SetCallback(AdKind kind, Callback callback) {
    WithNetwork([&](AdNetworkSystem& n) { n.SetCallback(kind, std::move(callback)); });
}

void AdService::SetBannerPosition(int flags) {
    WithNetwork([&](AdNetworkSystem& n) { n.bannerPosition = flags; });
}
int AdService::BannerPosition() { return Network() ? Network()->bannerPosition : kBannerBottom; }
void AdService::ShowBanner() {
    WithNetwork([](AdNetworkSystem& n) { n.ShowBanner(); });
}
void AdService::HideBanner() {
    WithNetwork([](AdNetworkSystem& n) { n.HideBanner(); });
}
bool AdService::IsBannerShowing() { return Network() && Network()->IsBannerShowing(); }

bool AdService::IsInterstitialReady() { return Network() && Network()->IsReady(AdKind::Interstitial); }
void AdService::ShowInterstitial() {
    WithNetwork([](AdNetworkSystem& n) { n.Show(AdKind::Interstitial); });
}
bool AdService::IsRewardedVideoReady() { return Network() && Network()->IsReady(AdKind::RewardedVideo); }
void AdService::ShowRewardedVideo() {
    WithNetwork([](AdNetworkSystem& n) { n.Show(AdKind::RewardedVideo); });
}

void AdService::CloseShownAd() {
    WithNetwork([](AdNetworkSystem& n) { n.CloseShown(); });
}
void AdService::ClickShownAd() {
    WithNetwork([](AdNetworkSystem& n) { n.ClickShown(); });
}
std::optional<AdKind> AdService::ShowingAd() { return Network() ? Network()->ShowingFullScreen() : std::nullopt; }

void AdService::Configure(const AdNetworkConfig& config) {
    WithNetwork([&](AdNetworkSystem& n) { n.Configure(config); });
}
void AdService::SetFillOverride(double fill) { fillOverride = fill; }
void AdService::ClearFillOverride() { fillOverride.reset(); }
// An override set in code wins; otherwise the run's --ad-fill.
std::optional<double> AdService::FillOverride() {
    // Tests whether an override is present, not its value: an override of 0.0 still wins over a
    // launch setting of 0.5.
    return fillOverride ? fillOverride : LaunchSettings::Number("ad-fill");
}

}  // namespace uf
