// The ad panel: what the player sees of the simulated network, its close button, the banner
// strip, and that it outlives scene loads and keeps touches from the game beneath it.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/app/StateDump.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kits/adservice/AdPanelClose.h"
#include "tests/kits/adpanel/AdPanelFixture.h"

namespace uf {

// A game widget that counts the clicks it gets.
class ClickCounter : public Behaviour, public IPointerClickHandler {
    UF_OBJECT(ClickCounter)
public:
    int clicks = 0;
    void OnPointerClick(const PointerEventData&) override { ++clicks; }
};
// Registration gives the widget its reflected type, with Behaviour as base. UF_REGISTER stands
// outside the unnamed namespace, beside the class it names.
UF_REGISTER(ClickCounter, Behaviour) { t.Field("clicks", &ClickCounter::clicks); }

namespace {

using Events = AdEvents;

// SetUp has already run a frame in which all three kinds load, so this shows that loaded ads alone
// build nothing. The persistent scene is checked too, because that is where the panel's root lives
// once built.
TEST_F(AdPanelTest, NothingIsBuiltUntilSomethingShows) {
    Step();
    EXPECT_FALSE(widgets().root);
    EXPECT_TRUE(engine.DontDestroyScene()->GetRootGameObjects().empty());
}

// A plain TEST, because the fixture's SetUp would initialize the service. Close() is called with
// no ad and no panel, and the frame after it must still leave the widgets unbuilt and
// SecondsLeft() empty.
TEST(AdPanelWithoutService, FramesRunAndTheCloseButtonDoesNothing) {
    Engine engine;
    engine.BeginStaging("t", "", 0);
    engine.CommitStaging();
    auto* close = GameObject::Create("Close")->AddComponent<AdPanelClose>();
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    close->Close();
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(AdService::IsInitialized());
    EXPECT_FALSE(engine.System<AdPanelSystem>()->Widgets().root);
    EXPECT_FALSE(engine.System<AdPanelSystem>()->SecondsLeft());
}

TEST_F(AdPanelTest, InterstitialCoversTheScreenAndCountsDownInGameFrames) {
    Show(AdKind::Interstitial);
    ASSERT_TRUE(FullScreenShown());
    EXPECT_EQ(widgets().title->text, "Advertisement");
    const auto full = widgets().fullScreen->GetComponent<Image>()->ScreenRect();
    EXPECT_EQ(full, (UiRect{{0, 0}, {1280, 720}}));
    EXPECT_TRUE(widgets().fullScreen->GetComponent<Image>()->raycastTarget);

    // Frame after frame until the network closes it by itself, 3 s after it showed.
    std::vector<std::string> seen{widgets().countdown->text};
    int frames = 0;
    // The limit of 600 frames ends the loop if the ad never closes. The text is read only while
    // the panel is still shown, so whatever the countdown holds after closing stays out of the
    // list.
    while (FullScreenShown() && frames < 600) {
        Step();
        ++frames;
        if (FullScreenShown() && widgets().countdown->text != seen.back()) seen.push_back(widgets().countdown->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Closes in 3", "Closes in 2", "Closes in 1"}));
    // Show() has already run the frame in which the ad appeared, so the count starts after it: 3 s
    // at 60 frames a second is 180.
    EXPECT_EQ(frames, 180);
    EXPECT_EQ(Take(), (Events{{AdKind::Interstitial, AdEvent::Shown}, {AdKind::Interstitial, AdEvent::Closed}}));
    EXPECT_FALSE(panel().SecondsLeft());
}

TEST_F(AdPanelTest, FullScreenAdsEndByTheCloseButtonOrByRunningOut) {
    struct Case {
        AdKind kind;
        bool tapClose;
        const char* title;
        const char* countdown;
        Events events;
    };
    // A rewarded video closed by tap gives no Finished event, while one that runs out gives
    // Finished before Closed. That difference is what tells an earned reward from a skipped one.
    const Case cases[] = {
        {AdKind::Interstitial,
         true,
         "Advertisement",
         "Closes in 3",
         {{AdKind::Interstitial, AdEvent::Shown}, {AdKind::Interstitial, AdEvent::Closed}}},
        {AdKind::RewardedVideo,
         true,
         "Rewarded video",
         "Reward in 4",
         {{AdKind::RewardedVideo, AdEvent::Shown}, {AdKind::RewardedVideo, AdEvent::Closed}}},
        {AdKind::RewardedVideo,
         false,
         "Rewarded video",
         "Reward in 4",
         {{AdKind::RewardedVideo, AdEvent::Shown},
          {AdKind::RewardedVideo, AdEvent::Finished},
          {AdKind::RewardedVideo, AdEvent::Closed}}},
    };
    for (const Case& c : cases) {
        // The cases share one engine, so each waits for the ad used by the previous one to load
        // again. The loop has no limit of its own: it ends because the fixture sets no load delay
        // and a fill rate of 1.
        SCOPED_TRACE(c.title + std::string(c.tapClose ? ", closed" : ", run out"));
        while (!AdService::IsInterstitialReady() || !AdService::IsRewardedVideoReady()) Step();
        Take();
        Show(c.kind);
        ASSERT_TRUE(FullScreenShown());
        EXPECT_EQ(widgets().title->text, c.title);
        EXPECT_EQ(widgets().countdown->text, c.countdown);
        if (c.tapClose) {
            TapClose();
        } else {
            // 240 frames are the rewarded video's 4 s. The loop stops early once the panel hides,
            // and a panel still up after it fails the check below.
            for (int i = 0; i < 240 && FullScreenShown(); ++i) Step();
        }
        EXPECT_FALSE(FullScreenShown());
        EXPECT_FALSE(AdService::ShowingAd());
        EXPECT_EQ(Take(), c.events);
    }
}

TEST_F(AdPanelTest, BannerIsAStripAtItsPositionWhileShown) {
    struct Case {
        int flags;
        UiRect rect;  // at 1280 x 720, one canvas unit a pixel
    };
    // Rectangles are measured from the bottom left, so a top banner spans y 670 to 720. The strip
    // is 320 by 50: centred it starts at (1280 - 320) / 2 = 480 across or (720 - 50) / 2 = 335 up.
    // The last two cases leave flags out: without a horizontal flag the strip is centred, and with
    // no flags at all it also sits at the bottom.
    const Case cases[] = {
        {AdService::kBannerTop | AdService::kBannerHorizontalCenter, {{480, 670}, {800, 720}}},
        {AdService::kBannerBottom | AdService::kBannerLeft, {{0, 0}, {320, 50}}},
        {AdService::kBannerRight | AdService::kBannerVerticalCenter, {{960, 335}, {1280, 385}}},
        {AdService::kBannerTop, {{480, 670}, {800, 720}}},
        {0, {{480, 0}, {800, 50}}},
    };
    AdService::ShowBanner();
    Step();
    ASSERT_TRUE(AdService::IsBannerShowing());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // The position changes while the banner is up, and one frame is enough for the strip to
        // move.
        AdService::SetBannerPosition(c.flags);
        Step();
        ASSERT_TRUE(BannerShown());
        EXPECT_EQ(widgets().banner->GetComponent<Image>()->ScreenRect(), c.rect);
    }
    EXPECT_EQ(widgets().banner->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text, "Ad");
    EXPECT_FALSE(FullScreenShown());

    AdService::HideBanner();
    Step();
    EXPECT_FALSE(BannerShown());
    // Hiding the banner turns off only the strip; the panel's root stays active.
    EXPECT_TRUE(widgets().root->activeInHierarchy());
}

TEST_F(AdPanelTest, SceneLoadKeepsThePanelAndTheAdObjectsSettings) {
    // Stands in for reading a scene file: any requested path gives an empty scene named "next", so
    // the old scene's objects go and nothing replaces them.
    engine.SetSceneLoader([](Engine& e, const std::string& path, int index) {
        e.BeginStaging("next", path, index);
        e.CommitStaging();
        return std::vector<std::string>{};
    });
    Show(AdKind::Interstitial);
    // The raw pointer is kept to compare identity after the load: an equal address means the panel
    // was carried over, not built anew.
    GameObject* root = widgets().root.get();
    engine.RequestLoad("next.json");
    Step();
    Step();
    EXPECT_EQ(engine.ActiveScene()->name, "next");
    EXPECT_FALSE(GameObject::Find("Ads"));
    EXPECT_EQ(widgets().root.get(), root);
    EXPECT_EQ(root->scene(), engine.DontDestroyScene());
    EXPECT_TRUE(FullScreenShown());
    TapClose();
    EXPECT_FALSE(FullScreenShown());

    // The network keeps the gone ad object's settings, and so does the countdown.
    while (!AdService::IsRewardedVideoReady()) Step();
    Show(AdKind::RewardedVideo);
    EXPECT_EQ(widgets().countdown->text, "Reward in 4");
}

TEST_F(AdPanelTest, BackdropKeepsTouchesFromTheGameBeneath) {
    GameObject* canvas = engine.CreateObject("Hud", nullptr, &RectTransform::StaticType());
    canvas->AddComponent<Canvas>()->sortOrder = 100;
    GameObject* fire = engine.CreateObject("Fire", nullptr, &RectTransform::StaticType());
    fire->transform()->SetParent(canvas->transform(), false);
    static_cast<RectTransform*>(fire->transform())->sizeDelta = {400, 400};
    fire->AddComponent<Image>();
    auto* counter = fire->AddComponent<ClickCounter>();

    Show(AdKind::Interstitial);
    // The point is the middle of the 1280 x 720 screen. The backdrop is hit there even though the
    // HUD canvas has a sort order of 100.
    EXPECT_EQ(UiSystem::Find()->Raycast({640, 360}), widgets().fullScreen.get());
    UiSystem::Find()->ScriptPointer("tap", fire);
    Step();
    Step();
    // A real touch takes another route than the scripted tap above: it begins and ends in separate
    // frames, through the input state, and must not reach the button either.
    Step([] { Input::State().TouchBegin(0, {640, 360}); });
    Step([] { Input::State().TouchEnd(0); });
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_TRUE(FullScreenShown());

    TapClose();
    // The same scripted tap now counts, which proves that the earlier zero came from the backdrop
    // and not from a button that could never be clicked.
    UiSystem::Find()->ScriptPointer("tap", fire);
    Step();
    Step();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(AdPanelTest, APanelDestroyedByTheGameIsBuiltAgain) {
    Show(AdKind::Interstitial);
    // Losing one widget is enough to make the panel incomplete. The ad itself is still showing, so
    // the rebuilt panel must come back visible, and the single root object shows that no remains
    // of the old panel are left beside it.
    Object::Destroy(widgets().closeButton.get());
    Step();
    Step();
    ASSERT_TRUE(widgets().Complete());
    EXPECT_TRUE(FullScreenShown());
    EXPECT_EQ(engine.DontDestroyScene()->GetRootGameObjects().size(), 1u);
}

TEST_F(AdPanelTest, StateDumpShowsThePanel) {
    Show(AdKind::Interstitial);
    const nlohmann::json dump = MakeStateDump(engine, nlohmann::json::object());
    // A std::function, because the lambda calls itself through the captured name, which an auto
    // variable would not allow. It searches depth first and returns a pointer into the dump, or
    // null when no path matches, so the dump must outlive the result.
    std::function<const nlohmann::json*(const nlohmann::json&, const std::string&)> find =
        [&](const nlohmann::json& objects, const std::string& path) -> const nlohmann::json* {
        for (const auto& o : objects) {
            if (o["path"] == path) return &o;
            if (const auto* found = find(o["children"], path)) return found;
        }
        return nullptr;
    };
    const nlohmann::json* countdown = find(dump["objects"], "/AdPanel/FullScreen/Countdown");
    ASSERT_TRUE(countdown);
    EXPECT_TRUE((*countdown)["activeInHierarchy"].get<bool>());
    bool textFound = false;
    for (const auto& c : (*countdown)["components"])
        if (c["type"] == "Text") textFound = c["fields"]["text"] == "Closes in 3";
    EXPECT_TRUE(textFound);
    const nlohmann::json* banner = find(dump["objects"], "/AdPanel/Banner");
    ASSERT_TRUE(banner);
    // The banner is in the dump although none was shown: it is built with the rest of the panel
    // and kept inactive.
    EXPECT_FALSE((*banner)["active"].get<bool>());
}

}  // namespace
}  // namespace uf
