// The ad access point and the service wrapper, on the ad object of a menu scene.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "game/ads/AdsIntegration.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// Starts each test just after the menu scene with its ad object has loaded, before any ad is
// cached. Tests that need loaded ads let one second pass first.
class AdsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MapScene(2, "ads/level.json");
        LoadScene("ads/menu.json", 0);  // the ad network loads every kind after 1 s
    }
    static AdManager* Ads() { return AdManager::Instance(); }
    static int Coins() { return PlayerPrefs::GetInt("Coins", 0); }
};

// At 60 frames a second the delay of 1.5 s is 90 frames: nothing after 89, the position set and
// isTimes cleared on the 90th, the banner visible on the 91st.
TEST_F(AdsTest, TheFirstAdObjectAsksForOneBannerAfterOneAndAHalfSecondsAndSurvives) {
    AdManager* first = Ads();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(AdManager::firstTime);
    EXPECT_EQ(first->gameObject()->scene(), engine.DontDestroyScene());
    Frames(89);
    EXPECT_FALSE(AdService::IsBannerShowing());
    EXPECT_TRUE(first->GetComponent<AdsIntegration>()->isTimes);
    Frames(1);
    EXPECT_EQ(AdService::BannerPosition(), 10);
    EXPECT_FALSE(first->GetComponent<AdsIntegration>()->isTimes);
    Frames(1);
    EXPECT_TRUE(AdService::IsBannerShowing());
    EXPECT_EQ(CountLog("[AdService] Banner shown"), 1);

    // Back to the menu: its new ad object finds the instance and removes itself, asking for
    // no banner of its own.
    first->OnClickHideBanner();
    LoadScene("ads/menu.json", 0);
    // Three seconds is twice the delay, so a request made by the second ad object would have shown
    // its banner by now.
    Seconds(3);
    EXPECT_EQ(Ads(), first);
    EXPECT_EQ(FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_FALSE(AdService::IsBannerShowing());
    EXPECT_EQ(CountLog("[AdService] Banner shown"), 1);
}

TEST_F(AdsTest, OnlyTheFirstBannerRequestPlacesTheBannerAndBothShowIt) {
    // One second is enough for the ads to load but short of the 1.5 s start-up request, so the
    // ShowBanner below is the first request.
    Seconds(1);
    AdsIntegration* ads = Ads()->GetComponent<AdsIntegration>();
    ads->ShowBanner();
    Frames(1);
    ads->HideBanner();
    // Moving the banner by hand between the two requests exposes a second placement: ShowBannerTop
    // would overwrite this value if it placed the banner again.
    AdService::SetBannerPosition(AdService::kBannerBottom);
    ads->ShowBannerTop();
    Frames(1);
    EXPECT_EQ(AdService::BannerPosition(), AdService::kBannerBottom);
    EXPECT_EQ(CountLog("[AdService] Banner shown"), 2);
}

TEST_F(AdsTest, TheServiceIsInitializedWithConsentGivenNotUnderAgeAndSaleAllowed) {
    const auto consent = AdService::ConsentAtInitialize();
    // Asserted rather than expected, because the lines below dereference the value.
    ASSERT_TRUE(consent);
    EXPECT_TRUE(consent->userConsent);
    EXPECT_FALSE(consent->underAgeOfConsent);
    EXPECT_FALSE(consent->doNotSell);
}

TEST_F(AdsTest, AnAdRequestedBeforeOneIsLoadedShowsNothingAndLogsOnce) {
    // Drops the start-up messages, so the whole log can be compared with the two expected lines.
    Debug::Clear();
    Ads()->ShowInterstitial();
    Ads()->ShowAdmobRewardVideo();
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{"[AdService] No interstitial cached", "[AdService] No rewarded video cached"}));
    // A show takes effect a frame after its request, so the check waits one frame before ruling an
    // ad out.
    Frames(1);
    EXPECT_FALSE(AdService::ShowingAd());
}

// The coins go from 0 to 100 on the frame the video appears, not at the request. Closing it early
// takes nothing back, and the five seconds that follow add no second payment.
TEST_F(AdsTest, ARewardedVideoFromTheMenuPaysOnceWhenShownEvenIfClosedAtOnce) {
    Seconds(1);
    Debug::Clear();
    Ads()->ShowAdmobRewardVideo();
    EXPECT_EQ(Coins(), 0);
    Frames(1);
    EXPECT_EQ(Coins(), 100);
    AdService::CloseShownAd();
    Seconds(5);
    EXPECT_EQ(Coins(), 100);
    std::vector<std::string> rewarded = LogTexts();
    // Other ad kinds may log during the wait, so the exact comparison below looks at rewarded
    // video lines alone.
    std::erase_if(rewarded, [](const std::string& line) { return line.find("Rewarded") == std::string::npos; });
    EXPECT_EQ(rewarded.back(), "[AdService] RewardedVideoCallback Loaded\n");  // the next one
    // The load of the next video comes last and is checked separately; what remains is the show
    // and close sequence, each callback ahead of its own message.
    rewarded.pop_back();
    EXPECT_EQ(rewarded, (std::vector<std::string>{
                            "[AdService] RewardedVideoCallback Shown\n", "[AdService] Rewarded video shown",
                            "[AdService] RewardedVideoCallback Closed\n", "[AdService] Rewarded video closed"}));
}

TEST_F(AdsTest, ARewardedVideoInALevelPaysNothing) {
    Seconds(1);
    LoadScene("ads/level.json", 2);
    // The manager must have survived the change of scene, since the next line calls it.
    ASSERT_NE(Ads(), nullptr);
    Ads()->ShowAdmobRewardVideo();
    // Long enough for the video to run to its end, so the missing payment cannot be put down to an
    // early close.
    Seconds(4);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(CountLog("[AdService] Rewarded video shown"), 1);
    EXPECT_EQ(CountLog("[AdService] Rewarded video finished"), 1);
}

// Both requests fall in the same frame: the interstitial takes the screen and the video is
// refused. The callback message carries the reason on its second line, so the searched text spans
// a newline.
TEST_F(AdsTest, AFailedShowIsLoggedWithTheServicesReason) {
    Seconds(1);
    Debug::Clear();
    AdService::ShowInterstitial();
    AdService::ShowRewardedVideo();  // one full-screen ad at a time
    Frames(1);
    EXPECT_EQ(CountLog("[AdService] RewardedVideoCallback ShowFailed\nanother ad is showing"), 1);
    EXPECT_EQ(CountLog("[AdService] Rewarded video show failed: another ad is showing"), 1);
}

}  // namespace
}  // namespace uf
