// Every screen of the shipped scenes fits phones from 4:3 to 21:9: at each size, every control
// that shows lies inside the safe area (clear of rounded corners and notches), no two controls
// overlap, and none lies under the ad banner's strip at the top of the screen.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "kits/fps/FPSButton.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// Measures the pressable controls of the menu, the level HUDs and their panels at several screen
// sizes. Controls collects them from the live scene as pairs of object and screen rectangle, and
// ExpectFits compares each with the safe area, the banner and the other controls. SetUp fixes the
// screen size before a scene loads, and OpenMenu has to run before ExpectFits because it waits
// until the banner is up. Panels are switched on one at a time and measured alone, since they
// cover controls that lie beneath them.
constexpr float kSafeMargin = 0.03f;  // of the screen's width and height, on every side

struct Control {
    GameObject* object;
    UiRect rect;
};

// A gap makes the width or height negative. Half a pixel is tolerated, so neighbours that share an
// edge pass: spans 0..100 and 100..200 give 0, while 0..100 and 99..200 give 1 and count as
// overlapping if the heights meet too.
bool Overlap(const UiRect& a, const UiRect& b) {
    const float w = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
    const float h = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
    return w > 0.5f && h > 0.5f;
}

// The slack of 0.01 pixel absorbs float rounding for controls placed exactly on the edge.
bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.01f && inner.min.y >= outer.min.y - 0.01f &&
           inner.max.x <= outer.max.x + 0.01f && inner.max.y <= outer.max.y + 0.01f;
}

// The walk starts at b's parent, so an object is not its own ancestor; Controls therefore tests
// for the root itself separately.
bool IsAncestor(const GameObject* a, const GameObject* b) {
    for (const Transform* t = b->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

// Shown and pressable: no canvas group above it hides it or lets presses through.
bool Pressable(const GameObject* go) {
    // The walk goes from the object outwards and multiplies the alphas, so two faint groups can
    // hide a control together: 0.1 times 0.05 is 0.005, below the limit of 0.01.
    float alpha = 1.0f;
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        const auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group has no effect at all, not even through its ignoreParentGroups.
        if (!group || !group->isActiveAndEnabled()) continue;
        alpha *= group->alpha;
        if (!group->blocksRaycasts) return false;
        // Tested last, so a group that ignores its parents still applies its own alpha and raycast
        // setting before the walk stops.
        if (group->ignoreParentGroups) break;
    }
    return alpha > 0.01f;
}

std::string Describe(const Control& c) {
    std::ostringstream out;
    out << Engine::PathOf(c.object) << " [" << c.rect.min.x << "," << c.rect.min.y << " .. " << c.rect.max.x << ","
        << c.rect.max.y << "]";
    return out.str();
}

class ScreenFitTest : public GameFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const ProjectSettings& project = ProjectSettings::Current();
        engine.SetBuildTable(project.scenes);
        // The position in sceneVariants is the build index. Scenes with an empty list keep the
        // plain entry from the build table.
        for (std::size_t i = 0; i < project.sceneVariants.size(); ++i)
            if (!project.sceneVariants[i].empty())
                engine.SetBuildVariants(static_cast<int>(i), project.sceneVariants[i]);
        // The tests cannot do without ads: ExpectFits asserts a banner, and the close button test
        // asserts an interstitial that is ready.
        AdService::SetFillOverride(1.0);
        // A refused size must stop the test here, otherwise the controls would be measured on a
        // different screen from the one in the test's name.
        ASSERT_TRUE(Input::State().SetScreenSize(GetParam().x, GetParam().y));
    }
    void TearDown() override {
        // The input state is shared by the tests of this process, so the usual size is put back
        // for whichever runs next.
        Input::State().SetScreenSize(1280, 720);
        GameFixture::TearDown();
    }

    UiRect Screen() const { return {{0.0f, 0.0f}, glm::vec2(GetParam())}; }
    // For 1280 x 720 the area runs from (38.4, 21.6) to (1241.6, 698.4).
    UiRect SafeArea() const {
        const glm::vec2 size(GetParam());
        return {size * kSafeMargin, size * (1.0f - kSafeMargin)};
    }

    // Every control a finger can press that shows now (under `root` when given).
    static std::vector<Control> Controls(const GameObject* root = nullptr) {
        std::vector<Control> out;
        auto add = [&](Component* c) {
            GameObject* go = c->gameObject();
            if (!go->activeInHierarchy() || !Pressable(go) || (root && go != root && !IsAncestor(root, go))) return;
            // Only the nearest canvas is asked; an object without one stays in the list.
            if (go->GetComponentInParent<Canvas>() && !go->GetComponentInParent<Canvas>()->isActiveAndEnabled()) return;
            const auto* graphic = go->GetComponent<Graphic>();
            if (!graphic || !graphic->isActiveAndEnabled()) return;
            // Overlap and Inside rely on min lying below max on both axes, hence Normalized. A
            // graphic that has no screen rectangle is left out.
            if (const auto rect = graphic->ScreenRect()) out.push_back({go, rect->Normalized()});
        };
        for (auto* b : FindObjectsOfType<Button>()) add(b);
        for (auto* t : FindObjectsOfType<Toggle>()) add(t);
        for (auto* f : FindObjectsOfType<FPSButton>()) add(f);
        // An object that carries two of the three component types is added twice. Sorting by
        // address brings the copies together for unique; left in, the object would be reported as
        // overlapping itself, because IsAncestor is false for equal objects.
        std::sort(out.begin(), out.end(), [](const Control& a, const Control& b) { return a.object < b.object; });
        out.erase(std::unique(out.begin(), out.end(),
                              [](const Control& a, const Control& b) { return a.object == b.object; }),
                  out.end());
        return out;
    }

    std::optional<UiRect> Banner() const {
        GameObject* banner = engine.FindByPath("/AdPanel/Banner");
        if (!banner || !banner->activeInHierarchy()) return std::nullopt;
        return banner->GetComponent<Graphic>()->ScreenRect();
    }

    // The minimum count keeps the test from passing on an empty or half-loaded screen, where the
    // loop would have little to check.
    void ExpectFits(const std::vector<Control>& controls, const std::string& screen, std::size_t atLeast) {
        const auto banner = Banner();
        ASSERT_TRUE(banner) << "the banner shows on " << screen;
        EXPECT_GE(controls.size(), atLeast) << screen;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(Inside(controls[i].rect, SafeArea()))
                << screen << ": outside the safe area: " << Describe(controls[i]);
            EXPECT_FALSE(Overlap(controls[i].rect, *banner))
                << screen << ": under the banner: " << Describe(controls[i]);
            // Starting at i + 1 compares each pair once: 30 controls make 435 comparisons.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                // A control nested in another overlaps it by design, so only unrelated pairs are
                // compared.
                if (IsAncestor(controls[i].object, controls[j].object) ||
                    IsAncestor(controls[j].object, controls[i].object))
                    continue;
                EXPECT_FALSE(Overlap(controls[i].rect, controls[j].rect))
                    << screen << ": " << Describe(controls[i]) << " overlaps " << Describe(controls[j]);
            }
        }
    }

    // The level test comes through here as well: it gives a level just one second after loading,
    // less than the 1.5 s before a banner is even requested.
    void OpenMenu() {
        ASSERT_TRUE(engine.LoadNow(0).empty());
        Seconds(5);  // the banner is asked for 1.5 s after start and takes its time to load
    }
};

TEST_P(ScreenFitTest, TheMenuFits) {
    OpenMenu();
    ExpectFits(Controls(), "the menu", 30);
    // the popups and the controls panel show over the whole menu: their own buttons must fit
    for (const std::string panel : {"/Canvas/NotEnoughCash", "/Canvas/PurchaseSuccessful", "/Canvas/ControlSettings"}) {
        GameObject* popup = Object(panel);
        ASSERT_NE(popup, nullptr) << panel;
        popup->SetActive(true);
        Frames(1);
        // Only controls below the popup are collected, because the menu's own buttons stay active
        // underneath and would count as overlaps.
        ExpectFits(Controls(popup), panel, 1);
        popup->SetActive(false);
    }
}

// Every level scene: the checkpoint levels, each environment of scene 2, the bonus arena.
// A full-screen ad's close button is a control like the game's own.
TEST_P(ScreenFitTest, TheFullScreenAdsCloseButtonIsInsideTheSafeArea) {
    OpenMenu();
    ASSERT_TRUE(AdService::IsInterstitialReady());
    AdService::ShowInterstitial();
    Frames(2);
    GameObject* close = Object("/AdPanel/FullScreen/Close");
    ASSERT_TRUE(close && close->activeInHierarchy());
    const auto rect = close->GetComponent<Graphic>()->ScreenRect();
    ASSERT_TRUE(rect);
    EXPECT_TRUE(Inside(rect->Normalized(), SafeArea())) << Describe({close, rect->Normalized()});
}

TEST_P(ScreenFitTest, EveryLevelHudAndItsScreensFit) {
    OpenMenu();
    struct Level {
        int scene, environment;
    };
    for (const Level level : {Level{1, 0}, Level{2, 0}, Level{2, 1}, Level{2, 2}, Level{2, 3}, Level{3, 0}}) {
        // Set before the load, as choosing an environment in the menu would have done by then.
        MainMenuControllerScript::GameEnviroment = level.environment;
        ASSERT_TRUE(engine.LoadNow(level.scene).empty());
        Seconds(1);
        const std::string where =
            "scene " + std::to_string(level.scene) + " environment " + std::to_string(level.environment);
        ExpectFits(Controls(), where + " HUD", 12);
        for (const std::string panel : {"PausePanel", "LevelComplete", "LevelFailed"}) {
            GameObject* screen = Object("/GameController/Screens/" + panel);
            ASSERT_NE(screen, nullptr) << panel;
            screen->SetActive(true);
            // One frame runs between switching the panel on and measuring it, so that its
            // components are live and laid out.
            Frames(1);
            ExpectFits(Controls(screen), where + " " + panel, 2);
            screen->SetActive(false);
        }
    }
}

// The height stays at 720 and only the width grows: 960 gives 4:3 and 1280 gives 16:9.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest,
                         ::testing::Values(glm::ivec2(960, 720), glm::ivec2(1280, 720), glm::ivec2(1560, 720),
                                           glm::ivec2(1600, 720)),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique; "1280x720" meets both.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
}  // namespace uf
