// Runs the game binary the way tools and CI do: arguments, exit codes, logs, dumps, saves.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

using Result = uf::test::GameResult;

// Each test gets an empty folder of its own for scripts, saves and dumps, removed again at the
// end. The process id in its name keeps parallel runs apart.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("uf-run-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    Result Run(const std::string& args) { return uf::test::RunGame(args); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    static std::string Read(const fs::path& p) { return uf::test::ReadFile(p); }
    // Begins with a space because it is appended to other arguments. It points the game at a save
    // in the scratch folder, so a run doesn't use or change the save of whoever runs the tests.
    std::string Prefs() const { return " --prefs " + (dir / "prefs.json").string(); }
    fs::path dir;
};

TEST_F(RunnerTest, BadArgumentsAndRefusedFilesExitTwoWithOneMessage) {
    // The last three are well formed but ask for too much: 100 s in steps of 1e-9 s is 1e11
    // frames, so the limit has to hold for a computed count as well as for a given one.
    for (const std::string args :
         {"--headless --frames x", "--headless --bogus", "--headless --dt 0", "--headless --scene-map 1",
          "--headless --scene /nonexistent.json", "--headless --input /nonexistent.txt", "--headless --start 9",
          "--headless --audio-out /nonexistent/x.wav", "--headless --seconds 1e300",
          "--headless --seconds 100 --dt 1e-9", "--headless --frames 100000001"}) {
        const Result r = Run(args + Prefs());
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("undeadfront: "), std::string::npos) << args;
    }
    const std::string script = Write("bad.txt", "@frame 1 key down C\n@frame x quit\n@frame 2 fly\n");
    const Result r = Run("--headless --input " + script + Prefs());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find(script + ":2:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(script + ":3:"), std::string::npos) << r.out;
}

// --help names every option the user's page of formats documents, so neither hides one.
TEST_F(RunnerTest, HelpListsEveryDocumentedOption) {
    const Result help = Run("--help");
    ASSERT_EQ(help.code, 0);
    std::istringstream doc(Read(fs::path(UF_SOURCE_DIR) / "docs" / "formats.md"));
    int documented = 0;
    for (std::string line; std::getline(doc, line);) {
        if (line.rfind("| `--", 0) != 0) continue;
        // a row may name two options: "| `--frames N` / `--seconds S` | ..."
        for (std::size_t at = line.find("`--"); at != std::string::npos && at < line.find(" | ", 2);
             at = line.find("`--", at + 1)) {
            // The match is at the backquote, so the name starts one past it and ends before the
            // next space or backquote: a row for --frames N yields --frames. The search stops at
            // the bar that closes the first column, so options mentioned in a description don't
            // count.
            const std::string option = line.substr(at + 1, line.find_first_of(" `", at + 1) - at - 1);
            EXPECT_NE(help.out.find(option), std::string::npos) << option << " is missing from --help";
            ++documented;
        }
    }
    // Without a floor, an unreadable page or a changed table layout would leave nothing to check
    // and the test would pass.
    EXPECT_GE(documented, 20);
}

TEST_F(RunnerTest, FilesThatAreNoScenesAreRefusedForWhatTheyAre) {
    const Result folder = Run("--headless --scene " + dir.string() + Prefs());
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.out.find(dir.string() + ":: cannot read file: is a directory"), std::string::npos) << folder.out;
    // 1e400 is past the largest double, about 1.8e308. The reported column counts from 1 and
    // points at the number's first digit.
    const std::string huge = Write("huge.json", R"({"format": 1, "objects": [{"position": [1e400, 0, 0]}]})");
    // Between the two colons stands the place inside the file, such as /objects/0/tag, and here it
    // is empty. The same message comes with exit code 2 from a run and 1 from check.
    const std::string where = huge + ":: number out of range at line 1, column 41: 1e400";
    const Result run = Run("--headless --scene " + huge + Prefs());
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.out.find(where), std::string::npos) << run.out;
    const Result check = Run("check " + huge);
    EXPECT_EQ(check.code, 1);
    EXPECT_NE(check.out.find(where), std::string::npos) << check.out;
}

TEST_F(RunnerTest, ProgressThatCannotBeSavedIsToldOnStderrAndTheRunFails) {
    // A plain file in place of the folder makes saving fail for root as well, which taking away
    // write permission would not.
    Write("file", "not a folder");
    const std::string boot = "--headless --scene tests/scenes/engine/boot.json --frames 2 --prefs ";
    const Result unwritable = Run(boot + (dir / "file" / "prefs.json").string());
    EXPECT_EQ(unwritable.code, 2);
    EXPECT_NE(unwritable.out.find("undeadfront: Preferences could not be saved to"), std::string::npos)
        << unwritable.out;
    // A save that cannot be read is neither moved aside nor saved over.
    fs::create_directories(dir / "prefs.json");
    const Result unreadable = Run(boot + (dir / "prefs.json").string());
    EXPECT_EQ(unreadable.code, 2);
    EXPECT_NE(unreadable.out.find("cannot be read (a folder, not a file); it is left as it is"), std::string::npos)
        << unreadable.out;
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json"));
    EXPECT_FALSE(fs::exists(dir / "prefs.json.damaged-1"));
}

TEST_F(RunnerTest, CheckReportsEveryProblemAndExitsOne) {
    const std::string bad =
        Write("bad.json", R"({"format": 1, "objects": [{"tag": "Boss"}, {"components": [{"type": "Nope"}]}]})");
    const Result r = Run("check tests/scenes/engine/boot.json " + bad);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(bad + ":/objects/0/tag: unknown tag \"Boss\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(bad + ":/objects/1/components/0/type: unknown component type \"Nope\""), std::string::npos);
    EXPECT_EQ(
        Run("check scenes/*.json scenes/prefabs/*.json tests/scenes/engine/boot.json tests/scenes/docs/yard.json").code,
        0);
    const std::string badProject = Write("project.json", R"({"scenes": ["a.json"], "layers": {"40": "Far"}})");
    const Result p = Run("check " + badProject);
    EXPECT_EQ(p.code, 1);
    EXPECT_NE(p.out.find(badProject + ":/layers/40: layer numbers are 0 to 31"), std::string::npos) << p.out;
}

TEST_F(RunnerTest, TheSceneFormatExampleRunsAsDocumented) {
    const Result r = Run("--headless --scene tests/scenes/docs/yard.json --seconds 3 --log - --dump " +
                         (dir / "d.json").string() + Prefs());
    ASSERT_EQ(r.code, 0) << r.out;
    // The option --log - sends the log to the output, and the exact comparison means nothing else
    // may be printed.
    EXPECT_EQ(r.out, "The sign is up\n");
    const auto dump = nlohmann::json::parse(Read(dir / "d.json"));
    auto find = [&](const std::string& path) {
        // Depth-first search by path, held in a std::function because a plain lambda can't name
        // itself to recurse. The pointer it returns leads into dump and is null if no object has
        // the path, hence the ASSERT before the first use.
        std::function<const nlohmann::json*(const nlohmann::json&)> walk =
            [&](const nlohmann::json& list) -> const nlohmann::json* {
            for (const auto& o : list) {
                if (o["path"] == path) return &o;
                if (auto* f = walk(o["children"])) return f;
            }
            return nullptr;
        };
        return walk(dump["objects"]);
    };
    ASSERT_TRUE(find("/Sign") && find("/Crate A/Label") && find("/Crate B/Label"));
    EXPECT_TRUE((*find("/Sign"))["active"].get<bool>());
    EXPECT_TRUE((*find("/Crate B/Label"))["active"].get<bool>());
    EXPECT_FALSE((*find("/Crate A/Label"))["active"].get<bool>());
    // Three seconds at the default step of 1/60 s make 180 frames, and time must come to exactly 3
    // although 1/60 has no exact binary form.
    EXPECT_EQ(dump["frame"], 180);
    EXPECT_EQ(dump["time"], 3.0);
}

TEST_F(RunnerTest, SameSeedAndInputGiveTheSameLogAndDumpByteForByte) {
    const std::string script = Write("in.txt",
                                     "@frame 5 call /Boot:LogWriter Log \"hello there\"\n"
                                     "@time 1.0 move /Banner 1 2 3\n"
                                     "@frame 90 call /Banner SetActive false\n"
                                     "@frame 100 dump " +
                                         (dir / "mid.json").string() +
                                         "\n"
                                         "@frame 130 call /Nobody SetActive true\n");
    std::string logs[2], dumps[2];
    // Both runs use the same prefs.json, so the second starts from what the first saved, and even
    // that must not change its log or dump.
    for (int i = 0; i < 2; ++i) {
        const auto log = dir / ("log" + std::to_string(i));
        const auto dump = dir / ("dump" + std::to_string(i));
        ASSERT_EQ(Run("--headless --scene tests/scenes/engine/boot.json --seconds 5 --seed 7 --input " + script +
                      " --log " + log.string() + " --dump " + dump.string() + Prefs())
                      .code,
                  0);
        logs[i] = Read(log);
        dumps[i] = Read(dump);
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(dumps[0], dumps[1]);
    // Rules out two logs that are equal because they are empty. The bad call is logged as an
    // error, yet both runs exit with 0.
    EXPECT_NE(logs[0].find("hello there\n"), std::string::npos);
    EXPECT_NE(logs[0].find("error: " + script + ":5: call: no object at \"/Nobody\""), std::string::npos) << logs[0];
    const auto mid = nlohmann::json::parse(Read(dir / "mid.json"));
    EXPECT_EQ(mid["frame"], 100);
    EXPECT_FALSE(mid["objects"][1]["active"].get<bool>());
    EXPECT_EQ(mid["objects"][1]["position"], nlohmann::json({1.0, 2.0, 3.0}));
}

TEST_F(RunnerTest, QuitEndsTheRunAndTheStoreIsFlushedUnlessTold) {
    // Frame 3 is still finished before the run ends, and frames count from 0, so the dump says 4.
    // No --frames is given, so it is the quit that ends the run.
    const std::string script = Write("q.txt", "@frame 3 quit\n");
    const auto dump = dir / "q.json";
    ASSERT_EQ(
        Run("--headless --scene tests/scenes/engine/boot.json --input " + script + " --dump " + dump.string() + Prefs())
            .code,
        0);
    EXPECT_EQ(nlohmann::json::parse(Read(dump))["frame"], 4);
    EXPECT_TRUE(fs::exists(dir / "prefs.json"));
    fs::remove(dir / "prefs.json");
    ASSERT_EQ(Run("--headless --scene tests/scenes/engine/boot.json --frames 2 --no-exit-flush" + Prefs()).code, 0);
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
}

}  // namespace

namespace {

TEST_F(RunnerTest, ScriptedTapsPressWidgetsLikeAFinger) {
    const std::string script = Write("taps.txt", "@frame 2 tap /Canvas/Main/Play\n@frame 4 tap /Canvas/Nowhere\n");
    const Result r = Run("--headless --scene tests/scenes/ui/menu.json --frames 8 --log - --input " + script + Prefs());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("Play pressed\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error: " + script + ":2: tap: no object at \"/Canvas/Nowhere\""), std::string::npos) << r.out;
}

}  // namespace
