/*
 * Checks how the desktop program's own options are taken out of the command line. The argument
 * list is edited in place: options that are recognised vanish together with their values, and the
 * rest stay in order for the next parser. A failed parse gives an empty result and puts its reason
 * in the error string.
 */
#include <gtest/gtest.h>

#include "engine/app/DesktopOptions.h"

namespace uf {

TEST(DesktopOptionsTest, TakesItsOwnOptionsAndLeavesTheRest) {
    std::vector<std::string> args{"--headless", "--windowed",   "800",     "600",         "--frames",
                                  "10",         "--screenshot", "out.png", "--fullscreen"};
    std::string error;
    const auto o = TakeDesktopOptions(args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 800);
    EXPECT_EQ(o->height, 600);
    // Tells a size that was asked for from the default one, which width and height alone could not
    // do if someone asked for 1280 by 720.
    EXPECT_TRUE(o->sizeGiven);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->screenshot, "out.png");
    EXPECT_EQ(args, (std::vector<std::string>{"--headless", "--frames", "10"}));
}

TEST(DesktopOptionsTest, DefaultsToA1280By720Window) {
    std::vector<std::string> args;
    std::string error;
    const auto o = TakeDesktopOptions(args, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
    EXPECT_FALSE(o->sizeGiven || o->fullscreen || o->screenshot);
}

// After "check" the words are file names, so even one spelled like an option must stay in the
// list.
TEST(DesktopOptionsTest, CheckKeepsEveryFileName) {
    std::vector<std::string> args{"check", "--fullscreen"};
    std::string error;
    ASSERT_TRUE(TakeDesktopOptions(args, error));
    EXPECT_EQ(args.size(), 2u);
}

struct BadArgs {
    std::vector<std::string> args;
    const char* error;
};

class DesktopOptionsErrorTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(DesktopOptionsErrorTest, RefusesWithOneClearMessage) {
    // A copy, because the call edits its list and the parameter is const.
    std::vector<std::string> args = GetParam().args;
    std::string error;
    EXPECT_FALSE(TakeDesktopOptions(args, error));
    EXPECT_EQ(error, GetParam().error);
}

// A value that is absent gets a shorter message than one that is out of range. "60x" must not pass
// as 60, and an empty file name counts as none.
INSTANTIATE_TEST_SUITE_P(
    Faults, DesktopOptionsErrorTest,
    ::testing::Values(BadArgs{{"--windowed", "800"}, "--windowed: expected a width and a height"},
                      BadArgs{{"--windowed", "0", "600"},
                              "--windowed: expected a width and a height of 1..8192 pixels, got \"0\" \"600\""},
                      BadArgs{{"--windowed", "800", "60x"},
                              "--windowed: expected a width and a height of 1..8192 pixels, got \"800\" \"60x\""},
                      BadArgs{{"--windowed", "99999", "600"},
                              "--windowed: expected a width and a height of 1..8192 pixels, got \"99999\" \"600\""},
                      BadArgs{{"--screenshot"}, "--screenshot: expected a file"},
                      BadArgs{{"--screenshot", ""}, "--screenshot: expected a file"}));

}  // namespace uf
