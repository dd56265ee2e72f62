#pragma once
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "game/autoplay/AutoplayPlan.h"
#include "game/autoplay/AutoplayReport.h"
#include "game/autoplay/BotFingers.h"
#include "game/autoplay/LevelPilot.h"
#include "game/autoplay/MenuPilot.h"

namespace uf {

// The autoplay bot (`--autoplay`): at the start of every frame, before the widgets route the
// fingers, it decides what the player does, in the menu or in a level, and puts its fingers on
// the screen. Switched off (the normal game) it does nothing at all. Its report is written after
// every level and when the run ends.
class AutoplaySystem final : public EngineSystem {
public:
    AutoplaySystem();
    ~AutoplaySystem() override;

    void OnFrameStart() override;
    void OnSceneLoaded() override;

    bool active() const { return active_; }
    const AutoplayReport& report() const { return report_; }

private:
    enum class Where { Nowhere, Menu, Level };
    void Arrive();
    void PlayLevel();
    void LeaveLevel(const std::string& button);
    bool CloseAd();
    void Note(const LevelRecord& record);

    bool active_ = false;
    std::optional<std::string> reportFile_;
    AutoplayPlan plan_;
    AutoplayReport report_;
    BotFingers fingers_;
    MenuPilot menu_;
    LevelPilot level_;
    Where where_ = Where::Nowhere;
    bool arrived_ = false;
    bool leaving_ = false;
    std::string leaveButton_;
    float leaveTapAt_ = 0;
    int chosenLevel_ = 0;
};

}  // namespace uf
