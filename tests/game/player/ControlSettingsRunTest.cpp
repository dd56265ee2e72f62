// The control settings through the game binary: set in the menu's panel, stored, and applied
// at the next start of a level.
#include <gtest/gtest.h>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

using nlohmann::json;

// Runs the game binary with a prefs.json and a script of touches, then checks the dumped scene,
// the printed log or the preferences file left behind. The runs of one test share a directory, so
// what a first run stores is loaded by a second. Settings can thus be followed from the menu's
// panel through the file into a level.
class ControlSettingsRunTest : public HeadlessRun {
protected:
    // Writes the touch script, even an empty one, runs the game with it and returns the parsed
    // dump. A non-zero exit code is recorded as a failure with the game's output, but does not
    // stop the test.
    json RunWith(const std::string& scriptText, const std::string& args) {
        const std::string script = Write("input.txt", scriptText);
        int code = 0;
        log = Run(args + " --input " + script, code);
        EXPECT_EQ(code, 0) << log;
        return Dump();
    }
    // Output of the latest run only: a second RunWith replaces it, so it has to be searched before
    // then.
    std::string log;
};

TEST_F(ControlSettingsRunTest, AStoredLookSensitivityTurnsTheViewAtTheNextStart) {
    Write("prefs.json",
          R"({"format": 1, "float": {"Settings.TouchSensitivity": 5}, "int": {"Settings.InvertLook": 1}})");
    // The finger moves 50 px across and 20 px up in a single step. At sensitivity 5 the vertical
    // part gives 20 × 5 / 10 = 10 of pitch.
    const json dump = RunWith(
        "@frame 10 touch begin 1 900 400\n"
        "@frame 11 touch move 1 950 420\n"
        "@frame 12 touch end 1\n",
        "--start 2 --frames 30");
    const json cam = Field(dump, "/Player/Main Camera", "FPSCameraController", "targetYaw");
    EXPECT_NEAR(cam.get<float>(), 25.0f, 1e-3f) << log;  // 50 px × 5 / 10
    // Inverted: a swipe up looks down.
    EXPECT_NEAR(Field(dump, "/Player/Main Camera", "FPSCameraController", "targetPitch").get<float>(), 10.0f, 1e-3f);
}

TEST_F(ControlSettingsRunTest, AStoredValueOutOfRangeIsClampedWithAWarningAndKept) {
    // One value lies above its range and one below, so both ends are covered: 99 becomes 10 and -3
    // becomes 0.6.
    Write("prefs.json", R"({"format": 1, "float": {"Settings.TouchSensitivity": 99, "Settings.ButtonScale": -3}})");
    const json dump = RunWith("", "--start 2 --frames 5");
    EXPECT_EQ(Field(dump, "/Player/Main Camera", "FPSCameraController", "sensitivity"), 10.0);
    EXPECT_NE(log.find("warning: Settings.TouchSensitivity 99"), std::string::npos) << log;
    EXPECT_NE(log.find("warning: Settings.ButtonScale -3"), std::string::npos) << log;
    EXPECT_EQ(Field(dump, "/Player/Controls", "FPSTouchControls", "buttonScale"), 0.6f);
    // Clamping touches only the value in use; writing it back would turn the stored 99 into 10.
    EXPECT_EQ(dump["prefs"]["float"]["Settings.TouchSensitivity"], 99.0) << "the stored value is the player's";
}

TEST_F(ControlSettingsRunTest, TheMenusPanelStoresSettingsAndTheLayoutEditorAPlace) {
    // Left-handed on, then the aim button dragged 100 units left in the layout editor.
    RunWith(
        "@frame 5 tap /Canvas/TopBar/Controls\n"
        "@frame 8 tap /Canvas/ControlSettings/Box/LeftHanded\n"
        "@frame 10 tap /Canvas/ControlSettings/Box/EditLayout\n"
        "@frame 12 touch begin 1 220 230\n"  // the aim button, mirrored to the left
        "@frame 13 touch move 1 320 230\n"
        "@frame 14 touch end 1\n",
        "--frames 20");
    // The file is read instead of the dump, which shows that the settings outlive the process.
    const json saved = json::parse(Read(dir / "prefs.json"));
    EXPECT_EQ(saved["int"]["Settings.LeftHanded"], 1) << log;
    // Mirrored, 100 px to the right is 100 units further in from the right edge unmirrored.
    EXPECT_EQ(saved["float"]["Settings.Layout.Aim.X"], -320.0);
    // The drag was purely horizontal, so the height stays at 230.
    EXPECT_EQ(saved["float"]["Settings.Layout.Aim.Y"], 230.0);

    // A new process in the same directory, with only the file to carry the layout over.
    const json level = RunWith("", "--start 2 --frames 5");
    const json aim = Field(level, "/Player/Controls/Aim", "RectTransform", "anchoredPosition");
    // The stored -320 is an offset from the right edge; left-handed play mirrors it to 320 from
    // the left, hence the anchor at 0 below.
    EXPECT_EQ(aim, json::array({320.0, 230.0}));
    EXPECT_EQ(Field(level, "/Player/Controls/Aim", "RectTransform", "anchorMin"), json::array({0.0, 0.0}));
    EXPECT_EQ(Field(level, "/Player/Controls", "TouchCameraInput", "JoystickOnRight"), true);
}

TEST_F(ControlSettingsRunTest, ResetForgetsEverySetting) {
    // Coins share the file with the settings, so a reset that emptied the whole store would be
    // noticed.
    Write("prefs.json", R"({"format": 1, "float": {"Settings.MouseSensitivity": 0.5, "Settings.Layout.Aim.X": 5,
                            "Settings.Layout.Aim.Y": 5}, "int": {"Coins": 7}})");
    RunWith(
        "@frame 5 tap /Canvas/TopBar/Controls\n"
        "@frame 8 tap /Canvas/ControlSettings/Box/Reset\n",
        "--frames 12");
    const json saved = json::parse(Read(dir / "prefs.json"));
    EXPECT_FALSE(saved["float"].contains("Settings.MouseSensitivity"));
    EXPECT_FALSE(saved["float"].contains("Settings.Layout.Aim.X"));
    EXPECT_EQ(saved["int"]["Coins"], 7) << "progress is not a setting";
}

}  // namespace
}  // namespace uf
