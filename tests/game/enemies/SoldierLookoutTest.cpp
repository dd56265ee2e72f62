// Soldiers see a player standing in the open across a camp, not through walls, not beyond their
// sight and not behind their backs; and a player waiting at the real camp's gate is noticed.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/AISoldierScript.h"
#include "tests/game/GameFixture.h"
#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

// A walled yard with a gap in its wall and the player just outside it.
class SoldierLookoutTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        LoadScene("enemies/lookout.json", 2);
    }
    static SoldierState StateOf(const std::string& name) {
        return Find<AISoldierScript>("/" + name)->AISoldierState;
    }
};

TEST_F(SoldierLookoutTest, ASoldierNoticesAPlayerInPlainViewOnly) {
    Seconds(2);
    EXPECT_NE(StateOf("InView"), SoldierState::patrol) << "28 m off, through the gap";
    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case c : {Case{"BehindWall", "the wall is in the way"}, Case{"TooFar", "43 m off"},
                         Case{"LooksAway", "it faces away"}})
        EXPECT_EQ(StateOf(c.name), SoldierState::patrol) << c.name << ": " << c.why;
}

// The camp itself: the player stands at the gate where the level puts it and does nothing. Every
// seed chooses its own soldiers (on some, only soldiers far inside or facing away): whichever the
// layout, a player waiting there must be noticed on every one.
class CampGateTest : public HeadlessRun, public ::testing::WithParamInterface<int> {
protected:
    // Soldiers of the level that have left their patrol.
    static int Coming(const json& objects) {
        int n = 0;
        for (const auto& o : objects) {
            for (const auto& c : o["components"])
                if (c["type"] == "AISoldierScript" && o["activeInHierarchy"] == true &&
                    c["fields"]["AISoldierState"] != "patrol")
                    ++n;
            n += Coming(o["children"]);
        }
        return n;
    }
};

TEST_P(CampGateTest, SoldiersInTheCampNoticeAPlayerWaitingAtTheGate) {
    int code = 0;
    const std::string log =
        Run("--scene scenes/soldiers.json --start 2 --frames 600 --seed " + std::to_string(GetParam()), code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_GE(Coming(Dump()["objects"]), 1) << "no soldier came for the player";
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampGateTest, ::testing::Range(1, 17));

}  // namespace
}  // namespace uf
