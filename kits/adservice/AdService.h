#pragma once
#include <functional>
#include <optional>
#include <string>

#include "kits/adservice/AdConsent.h"
#include "kits/adservice/AdEvent.h"
#include "kits/adservice/AdNetworkConfig.h"

namespace uf {

// The advertising mediation service as apps call it: an offline, simulated network. After
// Initialize each kind of ad loads after a delay and fills with a chance; a shown full-screen
// ad closes after its duration and the next one loads. Every callback is delivered on the main
// thread at the start of a frame, never from inside the call that caused it.
// The state belongs to the running engine (one run of the app); the fill override belongs to
// the process.
class AdService {
public:
    using Callback = std::function<void(AdEvent event, const std::string& error)>;

    // Banner position flags.
    static constexpr int kBannerLeft = 1;
    static constexpr int kBannerHorizontalCenter = 2;
    static constexpr int kBannerRight = 4;
    static constexpr int kBannerTop = 8;
    static constexpr int kBannerVerticalCenter = 16;
    static constexpr int kBannerBottom = 32;

    static void SetUserConsent(bool value);
    static void SetUnderAgeOfConsent(bool value);
    static void SetDoNotSell(bool value);
    static void Initialize();
    static bool IsInitialized();
    // The flags as they stood when the service was first initialized.
    static std::optional<AdConsent> ConsentAtInitialize();

    // One callback per kind; a new one replaces the old.
    static void SetCallback(AdKind kind, Callback callback);

    static void SetBannerPosition(int flags);
    static int BannerPosition();
    static void ShowBanner();
    static void HideBanner();
    static bool IsBannerShowing();

    static bool IsInterstitialReady();
    static void ShowInterstitial();
    static bool IsRewardedVideoReady();
    static void ShowRewardedVideo();

    // The viewer's side of a full-screen ad: the desktop panel's close and click.
    static void CloseShownAd();
    static void ClickShownAd();
    static std::optional<AdKind> ShowingAd();

    // The network's behaviour (from the ad object's settings in the scene).
    static void Configure(const AdNetworkConfig& config);
    // Process-wide: every load fills with this chance (clamped to 0..1) whatever the scene says.
    // Without one set here, the run's launch setting "ad-fill" (--ad-fill) overrides.
    static void SetFillOverride(double fill);
    static void ClearFillOverride();
    static std::optional<double> FillOverride();
};

}  // namespace uf
