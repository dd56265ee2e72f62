// The ad object of the menu through the game binary, with the fill forced by --ad-fill.
#include <gtest/gtest.h>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

class HeadlessAdsRunTest : public HeadlessRun {};

// By frame 150 the ads have loaded and the start-up banner has had its turn. The close comes two
// frames after the request because the video appears, and pays, one frame after it.
TEST_F(HeadlessAdsRunTest, WithFullFillTheStartUpBannerShowsOnceAndTheMenuVideoPays) {
    const std::string script = Write("ads.txt",
                                     "@frame 150 call /Ads:AdManager ShowAdmobRewardVideo\n"
                                     "@frame 152 call /Ads:AdNetwork CloseShownAd\n");
    int code = 0;
    const std::string log = Run("--scene tests/scenes/ads/menu.json --frames 400 --ad-fill 1 --input " + script, code);
    ASSERT_EQ(code, 0) << log;
    // The newline at the end makes the count match the finished message, not a longer one that
    // starts the same way.
    EXPECT_EQ(Count(log, "[AdService] Banner shown\n"), 1) << log;
    EXPECT_EQ(Count(log, "[AdService] Rewarded video shown\n"), 1);
    EXPECT_EQ(Count(log, "[AdService] Rewarded video closed\n"), 1);
    EXPECT_EQ(Count(log, "[AdService] Rewarded video finished\n"), 0) << "closed at once";
    // Read after the exit code has been asserted, since a failed run may leave no dump to parse.
    const json dump = Dump();
    EXPECT_EQ(dump["prefs"]["int"]["Coins"], 100);
    EXPECT_EQ(dump["statics"]["AdManager.firstTime"], false);
    // A static that refers to an object is dumped as that object's path in the scene.
    EXPECT_EQ(dump["statics"]["AdManager.admanagerInstance"], "/Ads");
    EXPECT_EQ(Field(dump, "/Ads", "AdsIntegration", "isTimes"), false);
}

// With the fill at 0 no load succeeds, so both scripted requests find nothing cached and the
// start-up banner reports its failed load once.
TEST_F(HeadlessAdsRunTest, WithoutFillNothingShowsAndEveryRequestSaysSo) {
    const std::string script = Write("ads.txt",
                                     "@frame 150 call /Ads:AdManager ShowAdmobRewardVideo\n"
                                     "@frame 151 call /Ads:AdManager ShowInterstitial\n");
    int code = 0;
    const std::string log = Run("--scene tests/scenes/ads/menu.json --frames 200 --ad-fill 0 --input " + script, code);
    ASSERT_EQ(code, 0) << log;
    // The text is the common ending of the banner and video "shown" messages, so a single count of
    // zero covers them together.
    EXPECT_EQ(Count(log, "shown\n"), 0) << log;
    EXPECT_EQ(Count(log, "[AdService] No rewarded video cached\n"), 1);
    EXPECT_EQ(Count(log, "[AdService] No interstitial cached\n"), 1);
    EXPECT_EQ(Count(log, "[AdService] BannerCallback LoadFailed\nno fill\n"), 1);
    // Coins may never have been stored in this run, so a missing key reads as 0.
    EXPECT_EQ(Dump()["prefs"]["int"].value("Coins", 0), 0);
}

}  // namespace
}  // namespace uf
