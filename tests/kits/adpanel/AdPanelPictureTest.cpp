// The ad panel as the player sees it: drawn by the ordinary renderer over a game frame, through
// the headless screenshot path. The pictures stay in the build folder for a look.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenScreenshot.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/kits/adpanel/AdPanelFixture.h"

namespace uf {
namespace {

class AdPanelPictureTest : public AdPanelTest {
protected:
    // A game frame beneath: a red sky and a green HUD bar along the top.
    void SetUp() override {
        AdPanelTest::SetUp();
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->isMain = true;
        camera->backgroundColor = {0.8f, 0.1f, 0.1f, 1.0f};
        GameObject* hud = engine.CreateObject("Hud", nullptr, &RectTransform::StaticType());
        hud->AddComponent<Canvas>();
        GameObject* bar = engine.CreateObject("Bar", nullptr, &RectTransform::StaticType());
        bar->transform()->SetParent(hud->transform(), false);
        auto* rt = static_cast<RectTransform*>(bar->transform());
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {1.0f, 1.0f};
        rt->pivot = {0.5f, 1.0f};
        rt->sizeDelta = {0.0f, 120.0f};
        bar->AddComponent<Image>()->color = {0.1f, 0.7f, 0.1f, 1.0f};
    }
    Picture Shot(const std::string& name) {
        const std::string file = std::string(UF_BINARY_DIR) + "/" + name;
        std::string error;
        EXPECT_TRUE(RenderOffscreenScreenshot(engine, 1280, 720, file, error)) << error;
        auto picture = PngFile::Read(file, error);
        EXPECT_TRUE(picture) << error;
        return picture.value_or(Picture{});
    }
    // Pixels in a box (rows from the top) brighter than `level` on every channel.
    static int CountBright(const Picture& p, glm::ivec2 min, glm::ivec2 max, int level) {
        int n = 0;
        for (int y = min.y; y < max.y; ++y)
            for (int x = min.x; x < max.x; ++x)
                if (glm::all(glm::greaterThan(p.At(x, y), glm::ivec3(level)))) ++n;
        return n;
    }
    static bool Near(glm::ivec3 got, glm::ivec3 want) {
        return glm::all(glm::lessThanEqual(glm::abs(got - want), glm::ivec3(3)));
    }
};

TEST_F(AdPanelPictureTest, InterstitialHidesTheGameBehindItsBackdrop) {
    AdService::SetBannerPosition(AdService::kBannerTop | AdService::kBannerHorizontalCenter);
    AdService::ShowBanner();
    Show(AdKind::Interstitial);
    const Picture p = Shot("adpanel-interstitial.png");
    ASSERT_FALSE(p.empty());
    const glm::ivec3 backdrop(15, 18, 26);  // the panel's 0.06, 0.07, 0.10
    for (glm::ivec2 at : {glm::ivec2(10, 700), glm::ivec2(640, 20), glm::ivec2(100, 60), glm::ivec2(640, 690)})
        EXPECT_TRUE(Near(p.At(at.x, at.y), backdrop)) << at.x << ", " << at.y;  // no sky, bar or banner
    EXPECT_TRUE(Near(p.At(1180, 40), {204, 207, 214}));                         // the close button, right of its ×
    EXPECT_GT(CountBright(p, {140, 260}, {1140, 350}, 200), 1000);              // "Advertisement"
    EXPECT_GT(CountBright(p, {340, 375}, {940, 425}, 200), 500);                // "Closes in 3"
}

TEST_F(AdPanelPictureTest, BannerIsAStripOverTheGame) {
    AdService::SetBannerPosition(AdService::kBannerTop | AdService::kBannerHorizontalCenter);
    AdService::ShowBanner();
    Step();
    const Picture p = Shot("adpanel-banner.png");
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(Near(p.At(490, 5), {237, 237, 230}));  // the strip, 480..800 by 0..50
    EXPECT_TRUE(Near(p.At(470, 5), {26, 179, 26}));    // the HUD bar beside it
    EXPECT_TRUE(Near(p.At(640, 400), {204, 26, 26}));  // the sky below
}

}  // namespace
}  // namespace uf
