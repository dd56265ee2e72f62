/*
 * Decides what the bot does after each level from a phase and a few counters. AfterLevel books the
 * result and names the button to tap, NextEnvironment moves on after enough clears or failures,
 * and OnMenu ends the run once the campaign has been played.
 */
#include "game/autoplay/AutoplayPlan.h"

namespace uf {

void AutoplayPlan::SeeEnvironments(int count) {
    environments_ = count > 0 ? count : 1;
    if (phase_ == Phase::Environments && environment_ >= environments_) phase_ = Phase::Checkpoint;
}

void AutoplayPlan::NextEnvironment() {
    ++environment_;
    clearedHere_ = 0;
    tries_ = 0;
    if (environment_ >= environments_) phase_ = Phase::Checkpoint;
}

void AutoplayPlan::OnMenu() {
    ++menusSinceLevel_;
    if (phase_ == Phase::Checkpoint && campaignPlayed_) phase_ = Phase::Done;
}

std::string AutoplayPlan::AfterLevel(const LevelRecord& record) {
    menusSinceLevel_ = 0;
    // Failed levels count towards the limit too, and it overrides every later rule. Without a
    // limit, played_ is not advanced.
    if (levelLimit_ > 0 && ++played_ >= levelLimit_) {
        phase_ = Phase::Done;
        return "Menu";
    }
    if (record.cleared) {
        tries_ = 0;
    } else {
        ++tries_;
        wantsUpgrade_ = true;
    }
    if (OnlyOneScene()) {
        // A street level played to open the finished campaign again: back to it.
        if (record.mode == "environment" && startScene_ != 2) return "Menu";
        return record.cleared ? "Next" : "Restart";
    }
    if (record.mode != "environment") {
        campaignPlayed_ = true;
        if (record.cleared) return "Next";
        if (tries_ < kTriesPerSection) return "Restart";
        tries_ = 0;
        return "Menu";  // the campaign is over for this run
    }
    if (record.cleared && ++clearedHere_ >= kLevelsPerEnvironment) NextEnvironment();
    // A clear has already zeroed tries_, so at most one of these two lines moves the environment
    // on.
    if (!record.cleared && tries_ >= kTriesPerLevel) NextEnvironment();
    return "Menu";  // back to the shop between levels
}

}  // namespace uf
