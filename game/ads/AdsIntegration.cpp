/*
 * Stands between the game's ad requests and the ad service's events. Awake configures and starts
 * the service, then hands it one callback per kind of ad; the Show and Hide methods call straight
 * into the service, and what happened comes back later through the On...Event functions. Those are
 * static, so an event needs no particular ad object to be alive. Only isTimes belongs to the
 * single object.
 */
#include "game/ads/AdsIntegration.h"

#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/ads/RewardedVideoReceiver.h"
#include "kits/adservice/AdService.h"

namespace uf {

const std::string AdsIntegration::kTag = "[AdService]";

UF_REGISTER(AdsIntegration, Behaviour) {
    t.Field("isTimes", &AdsIntegration::isTimes);
    t.Method("ShowBanner", &AdsIntegration::ShowBanner);
    t.Method("ShowBannerTop", &AdsIntegration::ShowBannerTop);
    t.Method("HideBanner", &AdsIntegration::HideBanner);
    t.Method("ShowInterstitial", &AdsIntegration::ShowInterstitial);
    t.Method("ShowRewardedVideo", &AdsIntegration::ShowRewardedVideo);
}

namespace {

constexpr int kBannerTopCentre = AdService::kBannerTop | AdService::kBannerHorizontalCenter;  // 10

// The callback objects are made once for the process and handed to the service again by
// every ad object that wakes up.
const AdService::Callback& BannerCallback() {
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const AdService::Callback callback = &AdsIntegration::OnBannerEvent;
    return callback;
}
const AdService::Callback& InterstitialCallback() {
    static const AdService::Callback callback = &AdsIntegration::OnInterstitialEvent;
    return callback;
}
const AdService::Callback& RewardedVideoCallback() {
    static const AdService::Callback callback = &AdsIntegration::OnRewardedVideoEvent;
    return callback;
}

// The error goes on a line of its own under the event name; with no error that line is empty.
void LogEvent(const char* callbackName, AdEvent event, const std::string& error) {
    Debug::Log(AdsIntegration::kTag + " " + callbackName + " " + AdEventName(event) + "\n" + error);
}

// The second line of the closed, clicked, shown and show-failed events.
void LogOutcome(const char* kindName, AdEvent event, const std::string& error) {
    const std::string prefix = AdsIntegration::kTag + " " + kindName + " ";
    // A banner event ShowFailed with the error "timeout" logs "[AdService] Banner show failed:
    // timeout". Finished gets here only from the rewarded video, since the other two callbacks
    // hold it back; an event not listed adds no line.
    switch (event) {
        case AdEvent::Closed: Debug::Log(prefix + "closed"); break;
        case AdEvent::Finished: Debug::Log(prefix + "finished"); break;
        case AdEvent::Clicked: Debug::Log(prefix + "clicked"); break;
        case AdEvent::Shown: Debug::Log(prefix + "shown"); break;
        case AdEvent::ShowFailed: Debug::Log(prefix + "show failed: " + error); break;
        default: break;
    }
}

// The reward belongs to the menu: in a level scene there is no menu and nothing is paid.
void PayMenuReward() {
    // The receiver is searched for at each event and not remembered, so the one in the current
    // scene is found after a scene change.
    if (auto* receiver = FindObjectOfType<RewardedVideoReceiver>()) receiver->OnRewardComplete();
}

}  // namespace

void AdsIntegration::Awake() {
    // Every wake-up arms the placement again, whatever value the field was loaded with.
    isTimes = true;
    // The privacy flags come before Initialize, so the service has them when it starts.
    AdService::SetUserConsent(true);
    AdService::SetUnderAgeOfConsent(false);
    AdService::SetDoNotSell(false);
    AdService::Initialize();
    AdService::SetCallback(AdKind::Banner, BannerCallback());
    AdService::SetCallback(AdKind::Interstitial, InterstitialCallback());
    AdService::SetCallback(AdKind::RewardedVideo, RewardedVideoCallback());
}

void AdsIntegration::ShowBanner() {
    // The position is set before the first show, and later requests from this object leave it
    // alone.
    if (isTimes) {
        isTimes = false;
        AdService::SetBannerPosition(kBannerTopCentre);
    }
    AdService::ShowBanner();
}

void AdsIntegration::ShowBannerTop() { ShowBanner(); }

void AdsIntegration::HideBanner() { AdService::HideBanner(); }

// With nothing ready the request is only logged: it is not kept and shown later.
void AdsIntegration::ShowInterstitial() {
    if (AdService::IsInterstitialReady()) AdService::ShowInterstitial();
    else Debug::Log(kTag + " No interstitial cached");
}

void AdsIntegration::ShowRewardedVideo() {
    if (AdService::IsRewardedVideoReady()) AdService::ShowRewardedVideo();
    else Debug::Log(kTag + " No rewarded video cached");
}

void AdsIntegration::OnBannerEvent(AdEvent event, const std::string& error) {
    LogEvent("BannerCallback", event, error);
    if (event != AdEvent::Finished) LogOutcome("Banner", event, error);
}

void AdsIntegration::OnInterstitialEvent(AdEvent event, const std::string& error) {
    LogEvent("InterstitialCallback", event, error);
    if (event != AdEvent::Finished) LogOutcome("Interstitial", event, error);
}

void AdsIntegration::OnRewardedVideoEvent(AdEvent event, const std::string& error) {
    LogEvent("RewardedVideoCallback", event, error);
    // The reward is tied to Shown; Finished is only logged. Each Shown event pays once, so this
    // must stay the only place that pays.
    if (event == AdEvent::Shown) PayMenuReward();
    LogOutcome("Rewarded video", event, error);
}

}  // namespace uf
