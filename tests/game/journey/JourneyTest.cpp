// A new player's journey through the shipped game, played by the game binary with scripted taps
// and state dumps at every step: the first menu, a street level with its pause and ads, back to
// the menu, five checkpoint sections into the bonus level and back, then a second start of the
// game that finds the progress kept, buys a gun with the coins earned and resumes the campaign.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/game/HeadlessRun.h"

namespace uf {
namespace {

using nlohmann::json;

constexpr const char* kEnd = "/GameController/Screens/LevelComplete";
constexpr const char* kPause = "/GameController/Screens/PausePanel";
constexpr const char* kAd = "/AdPanel/FullScreen";

// Tests work in three stages: At, Tap, Key and DumpAt add lines to script_, PlayGame runs them as
// one start of the game and fills dumps_, and Step reads from there. lastFrame_ has to be set
// before PlayGame, and a step can be looked at only after it.
class JourneyTest : public HeadlessRun {
protected:
    // The script being written: every tap is preceded by a close of whatever ad shows then, as a
    // player would close it before reaching the button (an interstitial takes every touch).
    void At(int frame, const std::string& event) { script_ << "@frame " << frame << " " << event << "\n"; }
    // Takes up two frames: Tap(310, ...) writes the ad's close at 309 and the tap at 310, so the
    // ad is out of the way before the touch arrives.
    void Tap(int frame, const std::string& path) {
        At(frame - 1, "call /AdPanel/FullScreen/Close:AdPanelClose Close");
        At(frame, "tap " + path);
    }
    // The key is held for one frame, so Key(450, "C") goes down at 450 and up at 451.
    void Key(int frame, const std::string& key) {
        At(frame, "key down " + key);
        At(frame + 1, "key up " + key);
    }
    // The step name is both the dump's file name and its key in dumps_, so it must be unique
    // across every start of the game in one test.
    void DumpAt(int frame, const std::string& step) {
        At(frame, "dump " + (dir / (step + ".json")).string());
        steps_.push_back(step);
    }
    // Plays the script written so far as one start of the game, on the same save each time.
    void PlayGame() {
        // The quit line ends each script, so lastFrame_ must come after the last dump. The first
        // start quits at 2100 and the second at 520, both far below the 6000 frames passed to Run.
        script_ << "@frame " << lastFrame_ << " quit\n";
        const std::string input = Write("journey" + std::to_string(++runs_) + ".txt", script_.str());
        // Emptied so that the next start gets a script of its own, with frames counted from zero
        // again.
        script_.str("");
        int code = 0;
        const std::string log = Run("--ad-fill 1 --frames 6000 --input " + input, code);
        ASSERT_EQ(code, 0) << log;
        EXPECT_EQ(log.find("error:"), std::string::npos) << log;
        // Read only once the game has exited, when its dump files are complete.
        for (const auto& step : steps_) dumps_[step] = json::parse(Read(dir / (step + ".json")));
        steps_.clear();
    }
    // A misspelt or unrecorded step throws from at() instead of comparing against an empty dump.
    // References stay valid across a second PlayGame, as a std::map does not move its entries when
    // others are added.
    const json& Step(const std::string& step) { return dumps_.at(step); }

    // An object that is not in the dump counts as inactive, so a false result does not prove that
    // the object exists.
    static bool Active(const json& dump, const std::string& path) {
        const json* o = FindObject(dump["objects"], path);
        return o && (*o)["activeInHierarchy"] == true;
    }
    // A key that was never saved comes back as a null json, which keeps "nothing stored" apart
    // from a stored 0.
    static json Stored(const json& dump, const std::string& key) {
        const json& ints = dump["prefs"]["int"];
        return ints.contains(key) ? ints[key] : json();
    }
    static std::string Text(const json& dump, const std::string& path) {
        return Field(dump, path, "Text", "text").get<std::string>();
    }
    // Read from the dump rather than written into the test, so the expected pay follows whatever
    // number of enemies the level ended up with.
    static int Target(const json& dump) {
        return Field(dump, "/GameController", "GameControllerScript", "TotalEnemies").get<int>();
    }

    int lastFrame_ = 0;

private:
    std::ostringstream script_;
    std::vector<std::string> steps_;
    // Keeps the steps of every start, while steps_ holds just the names still to be read for the
    // current one.
    std::map<std::string, json> dumps_;
    int runs_ = 0;
};

TEST_F(JourneyTest, FromTheFirstMenuThroughALevelAndFiveSectionsIntoTheBonusLevelAndBackAfterARestartOfTheGame) {
    // ---- the first start of the game
    DumpAt(300, "menu");
    Tap(310, "/Canvas/Play/PlayLevel");
    DumpAt(360, "level");  // the interstitial asked for on the way in
    // A plain At, not Tap: Tap would close the ad by a direct call one frame earlier, and the
    // adClosed step would no longer show that the button itself works.
    At(365, "tap /AdPanel/FullScreen/Close");
    DumpAt(370, "adClosed");
    Tap(400, "/GameController/HUD/Pause");
    DumpAt(410, "paused");
    Tap(420, std::string(kPause) + "/Box/Resume");
    DumpAt(430, "resumed");
    // This key press is the only input between Resume and the levelDone dump, which expects the
    // end screen 70 frames later.
    Key(450, "C");
    DumpAt(520, "levelDone");
    Tap(545, std::string(kEnd) + "/Box/Menu");
    DumpAt(600, "menuAgain");
    Tap(610, "/Canvas/Play/PlayCheckpoint");
    DumpAt(660, "section1");
    // Each section takes 200 frames: section 1 has its key at 700, its end screen dumped at 770,
    // Next tapped at 780 and the following scene dumped at 820. The loop leaves t at 1700, the
    // base for the bonus level's frames below.
    int t = 700;
    for (int section = 1; section <= 5; ++section, t += 200) {
        Key(t, "C");
        DumpAt(t + 70, "section" + std::to_string(section) + "Done");
        Tap(t + 80, std::string(kEnd) + "/Box/Next");
        DumpAt(t + 120, "after" + std::to_string(section));
    }
    Tap(t + 10, "/GameController/HUD/Pause");
    DumpAt(t + 20, "bonusPaused");
    Tap(t + 30, std::string(kPause) + "/Box/Resume");
    Key(t + 60, "C");
    DumpAt(t + 130, "bonusDone");
    // With t at 1700 this tap falls on 1840, ten frames after the bonusDone dump, and section6 is
    // dumped at 1900.
    Tap(t + 140, std::string(kEnd) + "/Box/Next");
    DumpAt(t + 200, "section6");
    Tap(t + 300, "/GameController/HUD/Pause");
    Tap(t + 320, std::string(kPause) + "/Box/Menu");
    DumpAt(t + 360, "lastMenu");
    lastFrame_ = t + 400;
    PlayGame();

    const json& menu = Step("menu");
    EXPECT_EQ(menu["activeScene"], 0);
    EXPECT_EQ(Stored(menu, "Weapon4"), 1) << "the default gun is owned from the first run";
    EXPECT_TRUE(Stored(menu, "Coins").is_null());
    EXPECT_EQ(Text(menu, "/Canvas/Shop/Wallet"), "0");
    EXPECT_EQ(Text(menu, "/Canvas/Shop/ItemName"), "Service Pistol");

    const json& level = Step("level");
    EXPECT_EQ(level["activeScene"], 2) << "Play opens the first open level of the street";
    EXPECT_TRUE(Active(level, kAd));
    EXPECT_FALSE(Active(Step("adClosed"), kAd)) << "the ad's close button closes it";
    EXPECT_EQ(Step("paused")["timeScale"], 0.0);
    EXPECT_TRUE(Active(Step("paused"), kPause));
    EXPECT_EQ(Step("resumed")["timeScale"], 1.0);
    EXPECT_FALSE(Active(Step("resumed"), kPause));

    const json& levelDone = Step("levelDone");
    ASSERT_GT(Target(levelDone), 0);
    // A level with 3 enemies, for example, has to pay 150.
    const int levelPay = 50 * Target(levelDone);
    EXPECT_TRUE(Active(levelDone, kEnd));
    EXPECT_EQ(Text(levelDone, std::string(kEnd) + "/Box/Coins"), std::to_string(levelPay));
    EXPECT_EQ(Stored(levelDone, "Coins"), levelPay) << "50 coins per enemy";
    EXPECT_EQ(Stored(levelDone, "Env0LevelCleared"), 1);

    const json& menuAgain = Step("menuAgain");
    EXPECT_EQ(menuAgain["activeScene"], 0);
    EXPECT_EQ(Text(menuAgain, "/Canvas/Shop/Wallet"), std::to_string(levelPay));

    const json& section1 = Step("section1");
    EXPECT_EQ(section1["activeScene"], 1);
    EXPECT_EQ(Field(section1, "/CheckpointMover", "MoveBetweenPointsHelperScript", "CurrentCP"), 0)
        << "the street level did not move the campaign on";
    EXPECT_TRUE(Active(section1, "/Levels/Level1"));

    // The running balance: the street level's pay first, then each section's pay on top, compared
    // with the saved coins after every section.
    int coins = levelPay;
    for (int section = 1; section <= 5; ++section) {
        const json& done = Step("section" + std::to_string(section) + "Done");
        SCOPED_TRACE("section " + std::to_string(section));
        EXPECT_TRUE(Active(done, kEnd));
        coins += 50 * Target(done);
        EXPECT_EQ(Stored(done, "Coins"), coins) << "every section pays on its own end screen";
        // The saved value counts finished sections, so it is also the zero-based index of the next
        // one: 1 after section 1, when Level2 is active, and 5 after section 5, when Level6 is
        // next.
        EXPECT_EQ(Stored(done, "LevelToRestartFrom"), section);
        const json& after = Step("after" + std::to_string(section));
        if (section < 5) {
            EXPECT_EQ(after["activeScene"], 1);
            EXPECT_TRUE(Active(after, "/Levels/Level" + std::to_string(section + 1)));
            EXPECT_EQ(Text(after, "/GameController/HUD/LevelNumber"), "Level: " + std::to_string(section + 1));
        } else {
            EXPECT_EQ(after["activeScene"], 3) << "the fifth section leads to the bonus level";
        }
    }
    EXPECT_EQ(Step("bonusPaused")["timeScale"], 0.0);
    EXPECT_TRUE(Active(Step("bonusPaused"), kPause));
    EXPECT_TRUE(Active(Step("bonusDone"), kEnd));
    EXPECT_EQ(Stored(Step("bonusDone"), "LevelToRestartFrom"), 5) << "the bonus level is no section";

    const json& section6 = Step("section6");
    EXPECT_EQ(section6["activeScene"], 1) << "and its Next goes back to the campaign";
    EXPECT_EQ(Field(section6, "/CheckpointMover", "MoveBetweenPointsHelperScript", "CurrentCP"), 19);
    EXPECT_TRUE(Active(section6, "/Levels/Level6"));
    EXPECT_EQ(Step("lastMenu")["activeScene"], 0);

    // ---- the game started again: the progress is still there
    DumpAt(300, "secondStart");
    // The gun is picked first, as the Buy button that follows names no gun itself.
    Tap(310, "/Canvas/GunButtons/GunButton2");
    Tap(320, "/Canvas/Shop/Buy");
    DumpAt(330, "bought");
    Tap(340, "/Canvas/Play/PlayCheckpoint");
    DumpAt(400, "resumedCampaign");
    Tap(420, "/GameController/HUD/Pause");
    Tap(440, std::string(kPause) + "/Box/Restart");
    DumpAt(500, "restarted");
    lastFrame_ = 520;
    PlayGame();

    const json& second = Step("secondStart");
    // The sum has no share for the bonus level, so this also expects that finishing it left the
    // saved coins as they were.
    EXPECT_EQ(Stored(second, "Coins"), coins);
    EXPECT_EQ(Text(second, "/Canvas/Shop/Wallet"), std::to_string(coins));
    EXPECT_EQ(Stored(second, "LevelToRestartFrom"), 5);
    const json& bought = Step("bought");
    EXPECT_EQ(Stored(bought, "Weapon2"), 1) << "the shop sold the Twin Uzis";
    // The price is 1200 coins, so the purchase needs at least 24 enemies' worth of pay (24 * 50)
    // from the street level and the five sections together.
    EXPECT_EQ(Stored(bought, "Coins"), coins - 3 * 400);
    const json& resumed = Step("resumedCampaign");
    EXPECT_EQ(resumed["activeScene"], 1);
    EXPECT_TRUE(Active(resumed, "/Levels/Level6")) << "the campaign resumes at the stored section";
    EXPECT_EQ(Field(resumed, "/Player/Main Camera/Guns/Gun2", "GunShooter", "isAvailable"), true)
        << "the bought gun is in the player's hands";
    const json& restarted = Step("restarted");
    EXPECT_EQ(restarted["activeScene"], 1);
    // Restart was tapped on the pause screen, where the time scale is 0, so it has to be set back
    // for the fresh section to run.
    EXPECT_EQ(restarted["timeScale"], 1.0);
    EXPECT_FALSE(Active(restarted, kPause)) << "Restart loaded the section afresh";
    EXPECT_TRUE(Active(restarted, "/Levels/Level6"));
}

}  // namespace
}  // namespace uf
