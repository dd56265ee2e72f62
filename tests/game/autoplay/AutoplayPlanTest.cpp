// What the bot plays next: the environments' ten levels in turn, then the checkpoint campaign.
#include <gtest/gtest.h>

#include "game/autoplay/AutoplayPlan.h"
#include "game/autoplay/HudReader.h"

namespace uf {
namespace {

// Feeds a plan finished levels through Played and menu visits through OnMenu, then checks the
// button it names for the bot, its phase and its environment. The plan keeps count between calls,
// so their order is part of each case: a campaign ends only when a menu visit follows a campaign
// level. The counter test at the end stands apart and turns HUD texts into a done and total pair.
LevelRecord Played(const std::string& mode, bool cleared) {
    LevelRecord r;
    r.mode = mode;
    r.cleared = cleared;
    return r;
}

TEST(AutoplayPlanTest, TenClearsFinishAnEnvironmentAndTheLastLeadsToTheCampaignThenTheEnd) {
    AutoplayPlan plan;
    plan.SeeEnvironments(2);
    // Nine clears must leave environment 0 current, so that the tenth alone is seen to move the
    // plan on.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(plan.AfterLevel(Played("environment", true)), "Menu");
    EXPECT_EQ(plan.environment(), 0);
    plan.AfterLevel(Played("environment", true));
    EXPECT_EQ(plan.environment(), 1);
    // Ten more clears finish the second of the two environments, and the phase changes at once,
    // without a menu visit.
    for (int i = 0; i < 10; ++i) plan.AfterLevel(Played("environment", true));
    EXPECT_EQ(plan.phase(), AutoplayPlan::Phase::Checkpoint);
    plan.OnMenu();
    EXPECT_EQ(plan.phase(), AutoplayPlan::Phase::Checkpoint) << "not played yet";
    EXPECT_EQ(plan.AfterLevel(Played("checkpoint", true)), "Next");
    EXPECT_EQ(plan.AfterLevel(Played("bonus", true)), "Next");
    plan.OnMenu();
    EXPECT_EQ(plan.phase(), AutoplayPlan::Phase::Done);
}

TEST(AutoplayPlanTest, LossesAskForAnUpgradeAndTooManyMoveOn) {
    struct Case {
        std::string mode;
        int losses;
        std::string lastButton;
        bool movedOn;
    };
    // Each limit is tried one loss below and exactly at it. An environment answers Menu both
    // times, so only its index tells a give-up; a checkpoint level shows it in the button, from
    // Restart to Menu.
    for (const Case& c : {Case{"environment", 3, "Menu", false}, Case{"environment", 4, "Menu", true},
                          Case{"checkpoint", 2, "Restart", false}, Case{"checkpoint", 3, "Menu", true}}) {
        AutoplayPlan plan;
        // With two environments a give-up has index 1 to go to; with one it leads straight to the
        // campaign.
        plan.SeeEnvironments(c.mode == "environment" ? 2 : 1);
        if (c.mode == "checkpoint")  // one environment given up: on to the campaign
            for (int i = 0; i < AutoplayPlan::kTriesPerLevel; ++i) plan.AfterLevel(Played("environment", false));
        std::string button;
        for (int i = 0; i < c.losses; ++i) button = plan.AfterLevel(Played(c.mode, false));
        EXPECT_EQ(button, c.lastButton) << c.mode << " " << c.losses;
        EXPECT_TRUE(plan.WantsUpgrade());
        if (c.mode == "environment") EXPECT_EQ(plan.environment(), c.movedOn ? 1 : 0) << c.losses;
        if (c.mode == "checkpoint" && c.movedOn) {
            plan.OnMenu();
            EXPECT_EQ(plan.phase(), AutoplayPlan::Phase::Done) << "the campaign is over after a give-up";
        }
    }
}

TEST(AutoplayPlanTest, OneSceneIsPlayedOnAndOn) {
    AutoplayPlan plan(2);
    EXPECT_TRUE(plan.OnlyOneScene());
    EXPECT_EQ(plan.AfterLevel(Played("environment", true)), "Next");
    EXPECT_EQ(plan.AfterLevel(Played("environment", false)), "Restart");
    // More clears than the ten that would finish an environment must not end a plan bound to one
    // scene.
    for (int i = 0; i < 20; ++i) plan.AfterLevel(Played("environment", true));
    EXPECT_EQ(plan.AfterLevel(Played("environment", true)), "Next");
}

TEST(AutoplayPlanTest, AFinishedCampaignThatSendsThePlayerBackAsksForAStreetLevelFirst) {
    AutoplayPlan plan(1);
    // The first menu visit is an ordinary start. A second with no level between counts as sent
    // back, and a level played in between clears that again.
    plan.OnMenu();
    EXPECT_FALSE(plan.CampaignBouncedBack());
    plan.OnMenu();
    EXPECT_TRUE(plan.CampaignBouncedBack()) << "two menus without a level";
    plan.AfterLevel(Played("environment", true));
    plan.OnMenu();
    EXPECT_FALSE(plan.CampaignBouncedBack());
}

TEST(AutoplayPlanTest, ALimitOfLevelsEndsThePlanAfterThatMany) {
    AutoplayPlan plan(2, 2);
    EXPECT_EQ(plan.AfterLevel(Played("environment", true)), "Next");
    // The lost level uses up the limit of two as well, so the answer is Menu where an unlimited
    // plan says Restart.
    EXPECT_EQ(plan.AfterLevel(Played("environment", false)), "Menu");
    EXPECT_EQ(plan.phase(), AutoplayPlan::Phase::Done);
}

TEST(HudReaderTest, CountersAreReadAsThePlayerReadsThem) {
    struct Case {
        std::string text;
        int done, total;
        bool read;
    };
    // A total of zero is still a reading, while a text without numbers gives none.
    for (const Case& c : {Case{"Enemies: 3 / 12", 3, 12, true}, Case{"30 / 90", 30, 90, true}, Case{"0/0", 0, 0, true},
                          Case{"Enemies: ", 0, 0, false}, Case{"", 0, 0, false}, Case{"a / b", 0, 0, false}}) {
        const auto counter = HudReader::ParseCounter(c.text);
        ASSERT_EQ(counter.has_value(), c.read) << c.text;
        if (!counter) continue;
        EXPECT_EQ(counter->done, c.done) << c.text;
        EXPECT_EQ(counter->total, c.total) << c.text;
    }
}

}  // namespace
}  // namespace uf
