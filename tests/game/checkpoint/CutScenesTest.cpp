// A level's opening cutscenes: played one after the other with their captions, each timing its
// own side effects, and the controller told of every start and of the end of the sequence.
#include <gtest/gtest.h>

#include "game/level/LevelScript.h"
#include "tests/game/GameFixture.h"

namespace uf {
namespace {

// Switches one level of a loaded scene on, lets game time pass, and then checks the log, the
// caption and the active flags of the cutscene objects. The log is the shared record: Start
// empties it just before the level comes on, so what a test counts or puts in order comes from
// that level's run. Start has to come first in a test, as the waits are measured from the frame it
// ends with.
class CutScenesTest : public GameFixture {
protected:
    // The frame before the clear lets the scene's own first messages out, so that they are dropped
    // with it. The level goes on after the clear, or its first messages could be lost.
    void Start(const std::string& level) {
        LoadScene("checkpoint/cutscenes.json", 1);
        Frames(1);
        Debug::Clear();
        Object("/" + level)->SetActive(true);
        Frames(1);
    }
    // Keeps the log's order and its repeats, so a comparison checks both; the order of the wanted
    // names has no effect.
    static std::vector<std::string> Only(const std::vector<std::string>& wanted) {
        std::vector<std::string> out;
        for (const auto& t : LogTexts())
            if (std::find(wanted.begin(), wanted.end(), t) != wanted.end()) out.push_back(t);
        return out;
    }
    static std::string Caption() { return TextOf("/HUD/CutSceneText"); }
};

TEST_F(CutScenesTest, ALevelWithoutCutscenesEndsItsSequenceAtOnce) {
    Start("Empty");
    // "controller start" passes the filter but is not in the expected list, which proves it was
    // not logged.
    EXPECT_EQ(Only({"level start", "controller start", "CutSceneEnd", "controller end", "sequence end"}),
              (std::vector<std::string>{"level start", "CutSceneEnd", "controller end", "sequence end"}));
    Seconds(3);
    EXPECT_EQ(CountLog("CutSceneEnd"), 1);
}

TEST_F(CutScenesTest, ThreeCutscenesPlayInTurnWithTheirCaptionsAndOneEnd) {
    Start("Three");
    EXPECT_EQ(Caption(), "Radio: hold the yard.");
    EXPECT_TRUE(Object("/Three/CutScenes/A")->activeSelf());
    Seconds(2.05);
    EXPECT_EQ(Caption(), "Contact front!");
    EXPECT_FALSE(Object("/Three/CutScenes/A")->activeSelf());
    EXPECT_TRUE(Object("/Three/CutScenes/B")->activeSelf());
    Seconds(2.1);
    EXPECT_EQ(Caption(), "Here they come.") << "the last caption stays until the scene clears it";
    for (const char* name : {"A", "B", "C"})
        EXPECT_FALSE(Object(std::string("/Three/CutScenes/") + name)->activeSelf());
    EXPECT_EQ(
        Only({"controller start", "start A", "end A", "start B", "end B", "start C", "end C", "controller end",
              "sequence end"}),
        (std::vector<std::string>{"controller start", "start A", "controller start", "start B", "end A",
                                  "controller start", "start C", "end B", "controller end", "sequence end", "end C"}))
        << "each hand-over starts the next before the last one's end list; the sequence ends before the last";
    EXPECT_EQ(Find<LevelScript>("/Three")->currentCutScene, 3);
}

TEST_F(CutScenesTest, ATimedEffectFiresOnlyWithinItsCutsceneAndOnlyOnce) {
    Start("Three");
    // Longer than the whole sequence, which is over about 4.15 s after the start in the test
    // above, and longer than the late effect's 3 s, so its absence does not come from stopping too
    // early.
    Seconds(5);
    EXPECT_EQ(CountLog("early effect"), 1);
    EXPECT_EQ(CountLog("late effect"), 0) << "3 s into a cutscene of 2 s never comes";
    EXPECT_EQ(CountLog("Scream here"), 1);
    Object("/Three/CutScenes/A")->SetActive(true);  // switched on again by hand
    Seconds(3);
    EXPECT_EQ(CountLog("early effect"), 1) << "the timers start once, the first time the cutscene is on";
}

TEST_F(CutScenesTest, ACutsceneWithoutItsScriptStopsTheSequenceThere) {
    Start("Broken");
    Seconds(3);
    EXPECT_TRUE(Object("/Broken/CutScenes/Silent")->activeSelf());
    EXPECT_FALSE(Object("/Broken/CutScenes/After")->activeSelf());
    EXPECT_EQ(Caption(), "") << "the caption is left as it was";
    EXPECT_EQ(CountLog("sequence end"), 0);
}

TEST_F(CutScenesTest, SetPlayerPositionMovesTheControllersPlayer) {
    Start("Empty");
    Object("/Stranger")->transform()->SetPosition({4, 0, 7});
    Find<LevelScript>("/Empty")->SetPlayerPosition(Object("/Stranger")->transform());
    EXPECT_EQ(Object("/Player")->transform()->position(), glm::vec3(4, 0, 7));
}

}  // namespace
}  // namespace uf
