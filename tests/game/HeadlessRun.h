/*
 * Drives the real game binary as a separate process and judges it from outside, by its exit code,
 * its log and the JSON state it dumps. Each test gets a scratch folder that holds the save, the
 * dump and the input files it writes. The order is Write, then Run, then Dump, because the dump is
 * read from a file the run leaves behind. The static helpers then search that dump or count text
 * in the log.
 */
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/GameProcess.h"

namespace uf {

// Runs the game binary headless from the source folder with a scratch save file and dump, as
// tools and CI do.
class HeadlessRun : public ::testing::Test {
protected:
    using json = nlohmann::json;
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir =
            std::filesystem::temp_directory_path() / ("uf-run-game-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    static std::string Read(const std::filesystem::path& p) { return test::ReadFile(p); }
    // Runs the game from the source folder; returns the log (stdout) and sets `code`.
    std::string Run(const std::string& args, int& code) {
        // The save path is fixed, so a test can write prefs.json beforehand to choose the state
        // the game starts from.
        const test::GameResult r = test::RunGame("--headless --log - --prefs " + (dir / "prefs.json").string() +
                                                 " --dump " + (dir / "dump.json").string() + " " + args);
        code = r.code;
        return r.out;
    }
    json Dump() const { return json::parse(Read(dir / "dump.json")); }
    // Searches depth first and returns a pointer into `list`, which must outlive it. Each object
    // needs a "path" and a "children" entry, since a const lookup of a missing key is undefined.
    static const json* FindObject(const json& list, const std::string& path) {
        for (const auto& o : list) {
            if (o["path"] == path) return &o;
            if (const json* f = FindObject(o["children"], path)) return f;
        }
        return nullptr;
    }
    // A missing object or component gives a JSON null, so a comparison with the expected value
    // fails instead of crashing. The first component of the type wins.
    static json Field(const json& dump, const std::string& path, const std::string& type, const std::string& field) {
        const json* o = FindObject(dump["objects"], path);
        if (!o) return nullptr;
        for (const auto& c : (*o)["components"])
            if (c["type"] == type) return c["fields"][field];
        return nullptr;
    }
    static int Count(const std::string& log, const std::string& line) {
        int n = 0;
        // This is a plain substring search, so callers end the text with a newline to pin the end
        // of a line.
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }
    std::filesystem::path dir;
};

}  // namespace uf
