#include "engine/prefs/PrefsStore.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/engine/prefs/TempFolder.h"

namespace uf {
namespace {

namespace fs = std::filesystem;

// 200 rounds in the suite; UF_PREFS_KILL_ROUNDS=1000 (or more) for a long run by hand.
int KillRounds() {
    const char* rounds = std::getenv("UF_PREFS_KILL_ROUNDS");
    return rounds && std::atoi(rounds) > 0 ? std::atoi(rounds) : 200;
}
constexpr int kMaxKillDelayMicros = 4000;

// Every save holds one consistent snapshot: these values all follow from "Counter".
void WriteSnapshot(PrefsStore& store, int counter) {
    store.SetInt("Counter", counter);
    store.SetFloat("Half", counter * 0.5f);
    store.SetString("Text", "n" + std::to_string(counter));
    for (int i = 0; i < 20; ++i) store.SetInt("Filler" + std::to_string(i), counter + i);
}

void ExpectSnapshot(const PrefsStore& store, int counter) {
    EXPECT_EQ(store.GetFloat("Half"), counter * 0.5f);
    EXPECT_EQ(store.GetString("Text", counter == 0 ? "n0" : ""), "n" + std::to_string(counter));
    EXPECT_EQ(store.GetInt("Filler19", 19), counter + 19);
}

// The child saves ever larger counters and reports each one once its save has returned.
[[noreturn]] void RunSaver(const fs::path& file, int reportFd) {
    PrefsStore store(file);
    for (int counter = store.GetInt("Counter") + 1;; ++counter) {
        WriteSnapshot(store, counter);
        if (!store.Save()) ::_exit(3);
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(4);
    }
}

// Lets the saver acknowledge `savesFirst` saves, then kills it after `delay`, and returns the
// last counter it reported (0 if none). Waiting for acknowledgements first keeps the test making
// progress however loaded the machine is; the delay puts the kill anywhere inside a save.
int SaveUntilKilled(const fs::path& file, int savesFirst, std::chrono::microseconds delay, int& status) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return -1;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        RunSaver(file, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    int last = 0, reported = 0;
    for (int i = 0; i < savesFirst && ::read(pipeFds[0], &reported, sizeof reported) == sizeof reported; ++i)
        last = reported;
    // The kill moment is the point of this test, so it is taken from the clock.
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    while (::read(pipeFds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    ::close(pipeFds[0]);
    return last;
}

TEST(PrefsCrashTest, KilledSavesNeverLoseAnAcknowledgedSave) {
    test::TempFolder folder;
    fs::path file = folder / "prefs.json";
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delays(0, kMaxKillDelayMicros);
    std::uniform_int_distribution<int> savesFirst(0, 2);
    int acknowledged = 0, savesSeen = 0, savesWaitedFor = 0;
    const int kills = KillRounds();
    for (int kill = 0; kill < kills; ++kill) {
        int status = 0;
        const int waitFor = savesFirst(random);
        savesWaitedFor += waitFor;
        int reported = SaveUntilKilled(file, waitFor, std::chrono::microseconds(delays(random)), status);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "saver stopped by itself with status " << status;
        ASSERT_GE(reported, 0);
        if (reported > 0) ++savesSeen;
        acknowledged = std::max(acknowledged, reported);

        std::vector<std::string> errors;
        PrefsStore store(file, [&](const std::string& message) { errors.push_back(message); });
        ASSERT_TRUE(errors.empty()) << "after kill " << kill << ": " << errors[0];
        int counter = store.GetInt("Counter");
        ASSERT_GE(counter, acknowledged) << "after kill " << kill;
        ExpectSnapshot(store, counter);
        EXPECT_FALSE(fs::exists(test::WithSuffix(file, ".tmp")));
    }
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    // Every round let its saves through, so the counter kept growing across the kills.
    EXPECT_GT(savesSeen, 0);
    EXPECT_GE(acknowledged, savesWaitedFor);
}

}  // namespace
}  // namespace uf
