// The rotating showcase of gun pictures.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/weapons/KeepChanging.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

class KeepChangingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine.BeginStaging("t", "", 0);
        engine.CommitStaging();
    }
    // The time scale is global, so the paused test could leave later tests frozen if it stopped
    // halfway; it is put back here whatever the outcome.
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        GameFixture::TearDown();
    }
    // A showcase of `count` pictures, all switched on to begin with.
    KeepChanging* Showcase(int count) {
        // The showcase's list and the fixture's own are filled in the same order, so an index from
        // Shown() is also an index into Images.
        auto* cycler = GameObject::Create("Showcase")->AddComponent<KeepChanging>();
        for (int k = 0; k < count; ++k) {
            pictures.push_back(GameObject::Create("Picture" + std::to_string(k)));
            cycler->Images.emplace_back(pictures.back());
        }
        return cycler;
    }
    // The index of the one picture shown, -1 for none, -2 for more than one.
    int Shown() const {
        int shown = -1;
        // The first active picture replaces -1 with its index; a second or later one finds another
        // value there and gives -2.
        for (std::size_t k = 0; k < pictures.size(); ++k)
            if (pictures[k]->activeSelf()) shown = shown == -1 ? static_cast<int>(k) : -2;
        return shown;
    }
    std::vector<GameObject*> pictures;
};

// The first frame shows picture 0, and each change comes exactly 60 frames after the last.
// Checking at 59 catches an early change, and the expected order wraps from 2 back to 0.
TEST_F(KeepChangingTest, ThreePicturesTakeTurnsEverySecond) {
    Showcase(3);
    Frames(1);
    EXPECT_EQ(Shown(), 0);
    const int expected[] = {1, 2, 0, 1};
    for (int shown : expected) {
        Frames(59);
        EXPECT_NE(Shown(), shown);
        Frames(1);
        EXPECT_EQ(Shown(), shown);
    }
}

TEST_F(KeepChangingTest, OnePictureShowsAtOnceAndStays) {
    Showcase(1);
    Frames(1);
    EXPECT_EQ(Shown(), 0);
    Seconds(3);
    EXPECT_EQ(Shown(), 0);
}

// 30 frames before the pause and 30 after make 60, one short of the first change, which falls on
// frame 61.
TEST_F(KeepChangingTest, WhileTheGameIsPausedThePictureHolds) {
    Showcase(3);
    Frames(30);
    Time::SetTimeScale(0.0f);
    Seconds(5);
    EXPECT_EQ(Shown(), 0);
    Time::SetTimeScale(1.0f);
    Frames(30);
    EXPECT_EQ(Shown(), 0);  // the paused seconds did not count
    Frames(1);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(KeepChangingTest, AnEmptyListShowsNothingAndLogsNothing) {
    KeepChanging* cycler = Showcase(0);
    // Cleared after the setup, so only what the running showcase logs is counted.
    Debug::Clear();
    Seconds(2);
    EXPECT_EQ(cycler->i, 0);
    EXPECT_TRUE(Debug::Entries().empty());
}

}  // namespace
}  // namespace uf
