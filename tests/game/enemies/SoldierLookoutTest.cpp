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

// The camp itself: the player stands at the gate where the level puts it and does nothing.
class CampGateTest : public HeadlessRun {};

TEST_F(CampGateTest, SoldiersInTheCampNoticeAPlayerWaitingAtTheGate) {
    // Seeds whose chosen soldiers all stood beyond the sight zones' reach: nobody ever came.
    for (const int seed : {6, 8, 9, 12}) {
        int code = 0;
        const std::string log = Run("--scene scenes/soldiers.json --start 2 --frames 600 --seed " +
                                        std::to_string(seed) + " --dump " + (dir / "dump.json").string(),
                                    code);
        ASSERT_EQ(code, 0) << log;
        int coming = 0;
        const json dump = Dump();
        for (int n = 1; n <= 16; ++n) {
            const json state = Field(dump, "/Soldiers/S" + std::to_string(n), "AISoldierScript", "AISoldierState");
            if (state.is_string() && state != "patrol") ++coming;
        }
        EXPECT_GE(coming, 1) << "seed " << seed << ": no soldier came for the player";
    }
}

}  // namespace
}  // namespace uf
