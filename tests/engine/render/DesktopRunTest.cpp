#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include "engine/app/DesktopOptions.h"
#include "engine/app/DesktopRunner.h"
#include "engine/app/LaunchOptions.h"
#include "engine/render/PngFile.h"
#include "tests/engine/render/OffscreenPicture.h"

namespace uf {

// The real window needs a display server; under `xvfb-run` these run, elsewhere they skip.
class DesktopRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        dir = std::filesystem::temp_directory_path() / ("uf-desktop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(DesktopRunTest, WindowedShowcaseScreenshot) {
    LaunchOptions launch;
    launch.scene = std::string(UF_SOURCE_DIR) + "/scenes/showcase.json";
    launch.frames = 5;
    launch.prefs = (dir / "prefs.json").string();
    DesktopOptions desktop;
    desktop.width = 640;
    desktop.height = 360;
    desktop.screenshot = (dir / "shot.png").string();
    ASSERT_EQ(RunDesktop(launch, desktop), 0);
    std::string error;
    const auto picture = PngFile::Read(*desktop.screenshot, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width, 640);
    EXPECT_EQ(picture->height, 360);
    // The HUD is laid out for the window: its canvas scales by half, its bar sits top right.
    EXPECT_TRUE(Near(picture->At(640 - 12 - 150, 12 + 7), {64, 192, 64}, 1));
}

// Closing the window ends the run at the end of that frame, with the usual exit: the dump is
// written and the exit code is 0.
TEST_F(DesktopRunTest, ClosingTheWindowQuits) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    LaunchOptions launch;
    launch.scene = std::string(UF_SOURCE_DIR) + "/scenes/showcase.json";
    launch.frames = 1000;
    launch.prefs = (dir / "prefs.json").string();
    launch.dump = (dir / "dump.json").string();
    DesktopOptions desktop;
    desktop.width = 320;
    desktop.height = 180;
    EXPECT_EQ(RunDesktop(launch, desktop), 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    std::ifstream in(*launch.dump);
    EXPECT_EQ(nlohmann::json::parse(in)["frame"], 1);
}

TEST_F(DesktopRunTest, ABadSceneIsRefusedBeforeTheFirstFrame) {
    LaunchOptions launch;
    launch.scene = (dir / "missing.json").string();
    launch.prefs = (dir / "prefs.json").string();
    EXPECT_EQ(RunDesktop(launch, DesktopOptions{}), 2);
}

}  // namespace uf
