#pragma once
#include <string>

#include "game/autoplay/AutoplayReport.h"

namespace uf {

// What the bot means to play next, as a player working through the game would decide it:
// every environment's ten levels in turn (after a failure a gun upgrade, after four failures
// on one level the next environment), then the checkpoint campaign with its bonus levels, then
// quit. Started in a level scene instead, it plays that scene on and on: next after a win,
// restart after a loss. With a limit of levels it goes back to the menu and quits after that many.
class AutoplayPlan {
public:
    enum class Phase { Environments, Checkpoint, Done };
    static constexpr int kLevelsPerEnvironment = 10;
    static constexpr int kTriesPerLevel = 4;
    static constexpr int kTriesPerSection = 3;

    explicit AutoplayPlan(int startScene = 0, int levelLimit = 0) : startScene_(startScene), levelLimit_(levelLimit) {}

    bool OnlyOneScene() const { return startScene_ != 0; }
    int StartScene() const { return startScene_; }
    Phase phase() const { return phase_; }
    int environment() const { return environment_; }
    bool WantsUpgrade() const { return wantsUpgrade_; }
    void UpgradeDone() { wantsUpgrade_ = false; }

    // The menu shows this many environments (read from its buttons).
    void SeeEnvironments(int count);
    // The menu came back: after the checkpoint campaign that is the end of it.
    void OnMenu();
    // The menu came back twice without a level in between: the campaign is over and sends the
    // player straight back, so a street level comes first (its completion opens it again).
    bool CampaignBouncedBack() const { return menusSinceLevel_ >= 2; }
    // The end-screen button to tap after this level: "Next", "Restart" or "Menu".
    std::string AfterLevel(const LevelRecord& record);

private:
    void NextEnvironment();

    int startScene_ = 0;
    int levelLimit_ = 0;  // 0: no limit
    int played_ = 0;
    Phase phase_ = Phase::Environments;
    int environment_ = 0;
    int environments_ = 1;
    int clearedHere_ = 0;  // levels cleared in this environment
    int tries_ = 0;        // failures in a row on the level (or section) at hand
    bool wantsUpgrade_ = false;
    bool campaignPlayed_ = false;
    int menusSinceLevel_ = 0;
};

}  // namespace uf
