// The performance overlay: the engine measures its frame only while the overlay is shown, and the
// overlay shows the figures a player or developer reads to see where the frame goes.
#include <gtest/gtest.h>

#include "engine/app/PerformanceOverlay.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiPaintList.h"

namespace {

std::string AllText(const uf::UiPaintList& list) {
    std::string all;
    for (const auto& text : list.texts()) all += text.text + "\n";
    return all;
}

TEST(PerformanceOverlayTest, MeasuresOnlyWhileShownAndShowsWhereTheFrameGoes) {
    uf::Engine engine;
    engine.BeginStaging("test", "", 0);
    engine.CommitStaging();
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(engine.lastProfile().parts.empty()) << "nothing is measured while the overlay is hidden";

    uf::PerformanceOverlay overlay;
    overlay.Show(engine, true);
    for (int i = 0; i < 3; ++i) {
        engine.Frame(1.0 / 60);
        overlay.AfterFrame(engine, 1.0 / 50);
    }
    const uf::FrameProfile& profile = engine.lastProfile();
    ASSERT_FALSE(profile.parts.empty());
    EXPECT_EQ(profile.parts.front().name, "behaviours");
    bool physics = false, render = false;
    for (const auto& part : profile.parts) {
        physics |= part.name == "PhysicsWorld";
        render |= part.name == "RenderSystem";
        EXPECT_GE(part.seconds, 0.0);
    }
    EXPECT_TRUE(physics && render);
    EXPECT_GT(profile.frameSeconds, 0.0);

    // The render system draws it over the interface, every frame it is shown.
    const std::string shown = AllText(engine.System<uf::RenderSystem>()->LastFrame().ui);
    for (const char* figure : {"50 fps", "20.00 ms", "draw calls", "triangles", "agents", "bodies"})
        EXPECT_NE(shown.find(figure), std::string::npos) << figure << " in\n" << shown;

    overlay.Show(engine, false);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(engine.lastProfile().parts.empty());
    EXPECT_EQ(AllText(engine.System<uf::RenderSystem>()->LastFrame().ui).find("fps"), std::string::npos);
}

}  // namespace
