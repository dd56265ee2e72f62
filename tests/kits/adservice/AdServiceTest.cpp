// The simulated ad network: loading with delay and fill, showing, closing, the viewer's side,
// and the process-wide fill override.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "kits/adservice/AdNetwork.h"
#include "kits/adservice/AdService.h"

namespace uf {
namespace {

using Event = std::pair<AdKind, AdEvent>;

// The scene is left empty, with no ad object, so the network's settings come from Configure()
// alone. Initialize() is left to each test, since some check what happens before it.
class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override outlives an engine, so one left by another test would win over the fill
        // rate set here.
        AdService::ClearFillOverride();
        engine.BeginStaging("t", "", 0);
        engine.CommitStaging();
        AdService::Configure(config);
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo})
            AdService::SetCallback(kind, [this, kind](AdEvent e, const std::string& error) {
                // Both lists grow together, so errors[i] belongs to the i-th event recorded since
                // the test began.
                events.push_back({kind, e});
                errors.push_back(error);
            });
    }
    void TearDown() override { AdService::ClearFillOverride(); }

    // Steps whole seconds of 1/60 s frames.
    void Seconds(double s) {
        // Adding 0.5 rounds to the nearest frame. Without it, a product such as 59.0 / 60 * 60
        // that came out just under 59 would be cut to 58, and the tests that count single frames
        // would fail.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine.Frame(1.0 / 60);
    }
    // Empties the events but not the errors, so after the first call the indexes of the two lists
    // no longer match.
    std::vector<Event> Take() { return std::exchange(events, {}); }

    AdNetworkConfig config{/*loadDelay*/ 1.0, /*retryDelay*/ 2.0, /*fillRate*/ 1.0,
                           /*interstitialDuration*/ 3.0, /*rewardedDuration*/ 4.0};
    Engine engine;
    std::vector<Event> events;
    std::vector<std::string> errors;
};

TEST_F(AdServiceTest, NothingLoadsBeforeInitializeAndEachKindLoadsAfterTheDelay) {
    Seconds(2);
    EXPECT_FALSE(AdService::IsInterstitialReady());
    EXPECT_TRUE(Take().empty());

    AdService::Initialize();
    // The delay counts from Initialize(), not from the 2 s before it: after 59 frames nothing is
    // ready, and the 60th completes the 1 s.
    Seconds(59.0 / 60);
    EXPECT_FALSE(AdService::IsInterstitialReady());
    Seconds(1.0 / 60);
    EXPECT_TRUE(AdService::IsInterstitialReady());
    EXPECT_TRUE(AdService::IsRewardedVideoReady());
    EXPECT_EQ(Take(), (std::vector<Event>{{AdKind::Banner, AdEvent::Loaded},
                                          {AdKind::Interstitial, AdEvent::Loaded},
                                          {AdKind::RewardedVideo, AdEvent::Loaded}}));
}

TEST_F(AdServiceTest, AShownInterstitialClosesAfterItsDurationAndTheNextOneLoads) {
    AdService::Initialize();
    Seconds(1);
    Take();
    AdService::ShowInterstitial();
    EXPECT_TRUE(Take().empty()) << "callbacks never run inside the call";
    // The state changes inside the call, while the Shown callback waits for the next frame.
    EXPECT_EQ(AdService::ShowingAd(), AdKind::Interstitial);
    EXPECT_FALSE(AdService::IsInterstitialReady());
    EXPECT_FALSE(AdService::IsRewardedVideoReady()) << "one full-screen ad at a time";
    Seconds(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<Event>{{AdKind::Interstitial, AdEvent::Shown}}));
    Seconds(3);
    EXPECT_EQ(Take(), (std::vector<Event>{{AdKind::Interstitial, AdEvent::Closed}}));
    EXPECT_FALSE(AdService::ShowingAd());
    // The rewarded video was loaded all along and was only held back by the interstitial, so it is
    // ready without another load. The interstitial was used up and needs its 1 s delay again.
    EXPECT_TRUE(AdService::IsRewardedVideoReady());
    EXPECT_FALSE(AdService::IsInterstitialReady());
    Seconds(1);
    EXPECT_EQ(Take(), (std::vector<Event>{{AdKind::Interstitial, AdEvent::Loaded}}));
}

TEST_F(AdServiceTest, ARewardedVideoFinishesBeforeClosingUnlessTheViewerClosesIt) {
    AdService::Initialize();
    Seconds(1);
    Take();
    AdService::ShowRewardedVideo();
    // One frame to report Shown, then the video's 4 s: 241 frames in all.
    Seconds(4 + 1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<Event>{{AdKind::RewardedVideo, AdEvent::Shown},
                                          {AdKind::RewardedVideo, AdEvent::Finished},
                                          {AdKind::RewardedVideo, AdEvent::Closed}}));
    Seconds(1);
    Take();
    AdService::ShowRewardedVideo();
    Seconds(1.0 / 60);
    // Both calls fall between two frames, and their events arrive in call order in the next one.
    // The click does not end the ad; the close does, and no Finished is reported.
    AdService::ClickShownAd();
    AdService::CloseShownAd();
    Seconds(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<Event>{{AdKind::RewardedVideo, AdEvent::Shown},
                                          {AdKind::RewardedVideo, AdEvent::Clicked},
                                          {AdKind::RewardedVideo, AdEvent::Closed}}));
}

TEST_F(AdServiceTest, ShowingWhatIsNotReadyFailsWithAReason) {
    AdService::ShowInterstitial();
    AdService::Initialize();
    AdService::ShowRewardedVideo();
    Seconds(1);
    AdService::ShowInterstitial();
    AdService::ShowRewardedVideo();
    Seconds(1.0 / 60);
    const std::vector<Event> got = Take();
    // The seven are two failures from before the load, three Loaded events, the interstitial's
    // Shown and the last failure. Take() has not run before, so the indexes into errors still
    // match.
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0], (Event{AdKind::Interstitial, AdEvent::ShowFailed}));
    EXPECT_EQ(errors[0], "the service is not initialized");
    EXPECT_EQ(got[1], (Event{AdKind::RewardedVideo, AdEvent::ShowFailed}));
    EXPECT_EQ(errors[1], "no ad is loaded");
    EXPECT_EQ(got[6], (Event{AdKind::RewardedVideo, AdEvent::ShowFailed}));
    EXPECT_EQ(errors[6], "another ad is showing");
}

TEST_F(AdServiceTest, TheBannerShowsOnceLoadedAndHidesOnRequest) {
    AdService::Initialize();
    // The request is made before any banner is loaded and is remembered: the banner appears by
    // itself as soon as its load completes, hence Shown at index 1, right after Loaded.
    AdService::ShowBanner();
    EXPECT_FALSE(AdService::IsBannerShowing());
    Seconds(1);
    EXPECT_TRUE(AdService::IsBannerShowing());
    EXPECT_EQ(Take()[1], (Event{AdKind::Banner, AdEvent::Shown}));
    AdService::HideBanner();
    EXPECT_FALSE(AdService::IsBannerShowing());
    AdService::ShowBanner();
    Seconds(1.0 / 60);
    // Only Shown arrives: hiding reports no event, and the hidden banner is shown again without a
    // new load.
    EXPECT_EQ(Take(), (std::vector<Event>{{AdKind::Banner, AdEvent::Shown}}));
}

TEST_F(AdServiceTest, WithoutFillEveryKindRetriesAfterTheRetryDelay) {
    AdService::SetFillOverride(0.0);
    AdService::Initialize();
    Seconds(1);
    EXPECT_EQ(Take().size(), 3u);
    EXPECT_EQ(errors[0], "no fill");
    // One frame short of the 2 s retry delay, 119 frames, must stay silent; the 120th brings the
    // second round of failures.
    Seconds(2 - 1.0 / 60);
    EXPECT_TRUE(Take().empty());
    Seconds(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<Event>{{AdKind::Banner, AdEvent::LoadFailed},
                                          {AdKind::Interstitial, AdEvent::LoadFailed},
                                          {AdKind::RewardedVideo, AdEvent::LoadFailed}}));
    EXPECT_FALSE(AdService::IsInterstitialReady());
}

// How many banner loads one run makes at fill 0.5, retrying every frame, until one fills.
int LoadsUntilFill(std::uint64_t seed) {
    Engine engine(Engine::Options{seed});
    engine.BeginStaging("t", "", 0);
    engine.CommitStaging();
    AdService::Configure({0.0, 0.0, 0.5, 1.0, 1.0});
    int loads = 0;
    bool filled = false;
    // The banner is never shown here, so the callback hears only load results, and each call is
    // one attempt.
    AdService::SetCallback(AdKind::Banner, [&](AdEvent e, const std::string&) {
        ++loads;
        filled = e == AdEvent::Loaded;
    });
    AdService::Initialize();
    // The limit keeps a network that never fills from hanging the test.
    for (int frame = 0; frame < 1000 && !filled; ++frame) engine.Frame(1.0 / 60);
    return loads;
}

TEST(AdServiceFill, TheFillRateIsAChancePerLoadRepeatableUnderTheSeed) {
    AdService::ClearFillOverride();
    int total = 0, most = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const int loads = LoadsUntilFill(seed);
        // A second run with the same seed must need the same number of loads.
        EXPECT_EQ(loads, LoadsUntilFill(seed)) << "seed " << seed;
        total += loads;
        most = std::max(most, loads);
    }
    // Loads until the first fill follow a geometric law with mean 1 / 0.5 = 2.
    EXPECT_NEAR(total / 200.0, 2.0, 0.35);
    // A run needs four loads or more with chance 0.5 * 0.5 * 0.5 = 1/8, so about 25 of the 200
    // should. This rules out a fill that merely alternates, which could still average near 2.
    EXPECT_GE(most, 4);
}

TEST(AdServiceFill, TheOverrideWinsOverTheSceneSettingAndIsClamped) {
    for (const auto& [fill, expectReady] :
         std::vector<std::pair<double, bool>>{{1.0, true}, {7.0, true}, {0.0, false}, {-1.0, false}}) {
        AdService::SetFillOverride(fill);
        Engine engine;
        engine.BeginStaging("t", "", 0);
        engine.CommitStaging();
        // The configured fill rate is the opposite of the expected result, so only the override
        // can make the case pass. Loading takes 0.5 s, the 30 frames run below, and the 100 s
        // retry delay leaves room for a single attempt.
        AdService::Configure({0.5, 100.0, expectReady ? 0.0 : 1.0, 1.0, 1.0});
        AdService::Initialize();
        for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
        EXPECT_EQ(AdService::IsInterstitialReady(), expectReady) << "override " << fill;
    }
    // There is no fixture to clean up here, and the override would carry over into later tests.
    AdService::ClearFillOverride();
}

TEST(AdServiceFill, TheAdObjectsSettingsReachTheNetwork) {
    AdService::ClearFillOverride();
    Engine engine;
    engine.BeginStaging("t", "", 0);
    auto* network = GameObject::Create("Ads")->AddComponent<AdNetwork>();  // wakes at the commit
    // Set before the commit, because that is when the object wakes and passes its settings on.
    // With 0.5 s the ad is ready on frame 30 and not on frame 29.
    network->loadDelay = 0.5f;
    network->fillRate = 1.0f;
    engine.CommitStaging();
    AdService::Initialize();
    for (int i = 0; i < 29; ++i) engine.Frame(1.0 / 60);
    EXPECT_FALSE(AdService::IsInterstitialReady());
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(AdService::IsInterstitialReady());
}

}  // namespace
}  // namespace uf
