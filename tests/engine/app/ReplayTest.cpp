// A run played in a window is recorded, and the recording replays headless to the same end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Works in a scratch folder named after the process and the test, so tests running side by side
// don't share files. SetUp clears it first, as a process id can come round again after a run that
// died before TearDown.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("uf-replay-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    std::string Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the text is
        // written out before a game process reads it. Binary mode keeps line ends as given.
        std::ofstream(dir / name, std::ios::binary) << text;
        return Path(name);
    }
    static std::string Read(const fs::path& p) { return uf::test::ReadFile(p); }

    // A window run from the menu into a level, driven by script and recorded.
    std::string RecordWindowRun() {
        // An empty path tells the caller there is no display for a window, and the test must then
        // skip.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return "";
        const std::string script = Write("play.txt",
                                         "@frame 20 tap /Canvas/Play/PlayLevel\n"
                                         "@frame 90 key down W\n@frame 140 key up W\n"
                                         "@frame 150 mouse move 700 380\n@frame 160 mouse wheel 1\n"
                                         "@frame 170 touch begin 0 200 200\n@frame 175 touch move 0 200 260\n"
                                         "@frame 190 touch end 0\n@frame 200 axis Horizontal 1\n");
        const auto r = uf::test::RunGame("--windowed 640 360 --frames 240 --input " + script + " --record " +
                                         Path("rec.txt") + " --log " + Path("window.log") + " --dump " +
                                         Path("window.json") + " --prefs " + Path("save/prefs.json"));
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function
        // returning a string can't do. The path is therefore returned even after a failed run.
        EXPECT_EQ(r.code, 0) << r.out;
        return Path("rec.txt");
    }
    // Passes no --prefs, as the recording carries the save it starts from. The extra text is
    // appended as it stands, so it must begin with a space.
    uf::test::GameResult Replay(const std::string& recording, const std::string& extra = "") {
        return uf::test::RunGame("--headless --input " + recording + " --log " + Path("replay.log") + " --dump " +
                                 Path("replay.json") + extra);
    }
    fs::path dir;
};

TEST_F(ReplayTest, AWindowRunReplaysHeadlessToTheSameLogAndDumpWithoutTouchingAnySave) {
    const std::string recording = RecordWindowRun();
    if (recording.empty()) GTEST_SKIP() << "no display";
    const std::string text = Read(recording);
    for (const char* line :
         {"@frame 0 recording 1 seed 1 start 0 screen 640 360", "@frame 20 tap /Canvas/Play/PlayLevel",
          "@frame 90 key down W", "@frame 170 touch begin 0 200 200", "@frame 240 end"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // Taken after the window run and before the replay, so the comparison at the end shows whether
    // the replay wrote to it.
    const std::string savedBefore = Read(dir / "save/prefs.json");
    const auto r = uf::test::RunGame("--headless --input " + recording + " --log " + Path("replay.log") + " --dump " +
                                     Path("replay.json"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(Read(dir / "replay.log"), Read(dir / "window.log"));
    EXPECT_EQ(Read(dir / "replay.json"), Read(dir / "window.json"));
    // Equal logs and dumps would also come from two runs stuck in the menu; the scene number shows
    // that the tap really led into a level.
    EXPECT_EQ(nlohmann::json::parse(Read(dir / "replay.json"))["activeScene"], 2);
    EXPECT_EQ(Read(dir / "save/prefs.json"), savedBefore);
}

TEST_F(ReplayTest, TheReportButtonSavesARecordingThatReplaysToTheMomentOfTheReport) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    // The steps need their order: enter the level, pause it, then press the report button, which
    // sits on the pause panel.
    const std::string script = Write("report.txt",
                                     "@frame 10 tap /Canvas/Play/PlayLevel\n"
                                     "@frame 25 call /GameController:GameControllerScript OnClickPause\n"
                                     "@frame 40 tap /GameController/Screens/PausePanel/ReportProblem\n");
    // Few frames: a window's frames last as long as the machine takes, and a level played for
    // long on a loaded machine may end before the pause.
    const auto r = uf::test::RunGame("--windowed 640 360 --frames 60 --input " + script + " --prefs " +
                                     Path("save/prefs.json") + " --dump " + Path("window.json"));
    ASSERT_EQ(r.code, 0) << r.out;
    // Reports go beside the save file given by --prefs; in a fresh folder the first is number 1.
    const fs::path report = dir / "save/reports/report-1";
    EXPECT_NE(r.out.find("Report saved in " + report.string()), std::string::npos) << r.out;
    // This form of file_size throws if the file is missing, and the test fails on that too.
    for (const char* file : {"recording.txt", "log.txt", "screenshot.png", "about.txt"})
        EXPECT_TRUE(fs::file_size(report / file) > 0) << file;
    const auto label = Read(dir / "window.json").find("Report saved in " + report.string());
    EXPECT_NE(label, std::string::npos) << "the pause screen shows where the report went";
    ASSERT_EQ(Replay((report / "recording.txt").string()).code, 0);
    const auto dump = nlohmann::json::parse(Read(dir / "replay.json"));
    EXPECT_EQ(dump["frame"], 41);       // every frame up to the one the report was made in
    EXPECT_EQ(dump["timeScale"], 0.0);  // paused, as the player was
}

TEST_F(ReplayTest, ACutRecordingReplaysUpToItsLastWholeFrame) {
    std::string text = "@frame 0 recording 1 seed 3 start 0\n@frame 0 prefs 7b7d\n";
    for (int f = 0; f < 50; ++f) text += "@frame " + std::to_string(f) + " dt 0.02\n";
    // Frame 49 has its dt line, but no later frame or end line follows to show that it was
    // finished, so it is dropped. The 49 frames before it last 49 * 0.02 = 0.98 s.
    text += "@frame 49 key down W\n@frame 49 mouse mo";  // the game died while writing frame 49
    const auto r = Replay(Write("cut.txt", text));
    ASSERT_EQ(r.code, 0) << r.out;
    const auto dump = nlohmann::json::parse(Read(dir / "replay.json"));
    EXPECT_EQ(dump["frame"], 49);  // frames 0..48: the 49th was never whole
    EXPECT_NEAR(dump["realTime"].get<double>(), 49 * 0.02, 1e-9);
}

TEST_F(ReplayTest, RecordingsThatCannotReplayAreRefusedWithTheirReason) {
    const std::string head = "@frame 0 recording 1 seed 3 start 0\n@frame 0 prefs 7b7d\n@frame 0 dt 0.02\n";
    // The expected text is a fragment of the output, not the whole message. The format 7 case has
    // unknown words after its version, and still the version has to be named.
    struct Case {
        std::string text, expected;
    } cases[] = {
        {head + "@frame 0 fly away\n@frame 1 dt 0.02\n@frame 1 end\n", ":4: unknown event 'fly'"},
        {head + "@frame 2 dt 0.02\n@frame 3 end\n", ":4: dt: frame lengths come once a frame"},
        {"@frame 0 recording 7 seed 3 hover 2\n@frame 0 warp\n",
         ":1: recording: made by a build that writes recording format 7"},
        {"@frame 0 recording 1 seed 3 start 0\n@frame 0 dt 0.02\n@frame 1 end\n",
         "does not hold the save it started from"},
        {head + "@frame 1 end\n@frame 1 recording 1\n", ":5: recording: only the first line"},
        {head + "@time 0.5 key down W\n@frame 1 end\n", ":4: a recording counts frames"},
        {"@frame 0 recording 1 start 9\n@frame 0 prefs 7b7d\n@frame 0 dt 0.02\n@frame 1 end\n", "9"},
    };
    for (const Case& c : cases) {
        const auto r = Replay(Write("bad.txt", c.text));
        EXPECT_EQ(r.code, 2) << c.text << r.out;
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.expected << "\n" << r.out;
    }
    // A replay never overwrites a save: an existing --prefs file is refused and left as it was.
    const std::string save = Write("mine.json", "{\"int\": {\"Coins\": 500}}");
    // The recording itself is complete, so the existing save is the one reason left to refuse the
    // run.
    const auto r = Replay(Write("ok.txt", head + "@frame 1 end\n"), " --prefs " + save);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("exists; a replay starts from the recorded save"), std::string::npos) << r.out;
    EXPECT_EQ(Read(save), "{\"int\": {\"Coins\": 500}}");
}

}  // namespace
