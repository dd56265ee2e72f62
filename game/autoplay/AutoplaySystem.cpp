#include "game/autoplay/AutoplaySystem.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/LaunchSettings.h"
#include "engine/core/Time.h"
#include "game/autoplay/HudReader.h"
#include "game/menu/MainMenuControllerScript.h"

namespace uf {

// Before the widgets (UiSystem, 50): the bot's fingers are routed in the frame they go down.
UF_ENGINE_SYSTEM(AutoplaySystem, 10);

namespace {
constexpr double kDefaultSkill = 0.7;  // a fair player: quick, but no marksman

int Setting(const char* key) { return static_cast<int>(LaunchSettings::Number(key).value_or(0)); }
}  // namespace

AutoplaySystem::AutoplaySystem()
    : active_(LaunchSettings::Number("autoplay").value_or(0) != 0),
      reportFile_(LaunchSettings::Text("autoplay-report")),
      plan_(Setting("autoplay-start"), Setting("autoplay-levels")),
      level_(
          BotSkill::FromLevel(static_cast<float>(LaunchSettings::Number("autoplay-skill").value_or(kDefaultSkill)))) {
    menu_.onPurchase = [this](const std::string& item, int price) { report_.AddPurchase(item, price); };
}

AutoplaySystem::~AutoplaySystem() {
    if (active_ && reportFile_) report_.Write(*reportFile_);
}

void AutoplaySystem::OnSceneLoaded() {
    if (!active_) return;
    fingers_.LiftAll();
    arrived_ = false;
    leaving_ = false;
}

void AutoplaySystem::Arrive() {
    arrived_ = true;
    Engine& engine = Engine::Current();
    const Scene* scene = engine.ActiveScene();
    if (engine.FindByPath("/GameController")) {
        where_ = Where::Level;
        const int index = scene ? scene->buildIndex : -1;
        // The checkpoint scene walks the player itself: no thumb on the joystick there.
        level_.Begin(index, MainMenuControllerScript::GameEnviroment, index != 1);
    } else if (engine.FindByPath("/MainMenu")) {
        where_ = Where::Menu;
        menu_.Begin(plan_);
    } else {
        where_ = Where::Nowhere;
    }
}

// A full-screen advertisement takes every touch; the player closes it.
bool AutoplaySystem::CloseAd() {
    if (!HudReader::Shows("/AdPanel/FullScreen")) return false;
    fingers_.Lift(BotFingers::Fire);
    fingers_.Lift(BotFingers::Joystick);
    fingers_.Tap("/AdPanel/FullScreen/Close");
    return true;
}

void AutoplaySystem::OnFrameStart() {
    if (!active_ || !Engine::HasCurrent()) return;
    fingers_.BeginFrame();
    if (!arrived_) Arrive();
    if (CloseAd()) return;
    switch (where_) {
        case Where::Menu:
            menu_.Step(fingers_);
            chosenLevel_ = menu_.chosenLevel();
            break;
        case Where::Level: PlayLevel(); break;
        case Where::Nowhere: break;
    }
}

void AutoplaySystem::PlayLevel() {
    if (leaving_) {
        // The end screen's button, again now and then until the scene goes (or, in the
        // checkpoint scene, the screen goes and the next section begins).
        const bool screenShows = HudReader::Shows("/GameController/Screens/LevelComplete") ||
                                 HudReader::Shows("/GameController/Screens/LevelFailed") ||
                                 HudReader::Shows("/GameController/Screens/PausePanel");
        if (!screenShows) {
            leaving_ = false;
            const Scene* scene = Engine::Current().ActiveScene();
            const int index = scene ? scene->buildIndex : -1;
            level_.Begin(index, MainMenuControllerScript::GameEnviroment, index != 1);
            return;
        }
        if (Time::realtimeSinceStartup() >= leaveTapAt_) LeaveLevel(leaveButton_);
        return;
    }
    const LevelPilot::Outcome outcome = level_.Step(fingers_);
    if (outcome == LevelPilot::Outcome::Playing) return;
    LevelRecord record = level_.Record();
    if (record.mode == "environment" && chosenLevel_ > 0) record.level = chosenLevel_;
    Note(record);
    leaveButton_ = plan_.AfterLevel(record);
    leaving_ = true;
    LeaveLevel(leaveButton_);
}

void AutoplaySystem::LeaveLevel(const std::string& button) {
    leaveTapAt_ = Time::realtimeSinceStartup() + 0.5f;
    // The topmost screen takes the tap (a death after the last kill puts the failure over the
    // completion); a button it lacks gives way to the ones it has.
    for (const char* panel : {"LevelFailed", "LevelComplete", "PausePanel"}) {
        if (!HudReader::Shows(std::string("/GameController/Screens/") + panel)) continue;
        for (const std::string& choice : {button, std::string("Restart"), std::string("Menu")})
            if (HudReader::Shows(HudReader::ScreenButton(panel, choice))) {
                fingers_.Tap(HudReader::ScreenButton(panel, choice));
                return;
            }
        return;
    }
}

void AutoplaySystem::Note(const LevelRecord& r) {
    report_.Add(r);
    char line[256];
    std::snprintf(line, sizeof line,
                  "autoplay: %s scene %d environment %d level %d %s in %.1f s: %d/%d kills, %d headshots, "
                  "%d damage taken, %d/%d shots hit, %d coins",
                  r.mode.c_str(), r.scene, r.environment, r.level, r.cleared ? "cleared" : "failed",
                  static_cast<double>(r.time), r.kills, r.enemies, r.headshots, r.damageTaken, r.shotsHit, r.shotsFired,
                  r.coinsEarned);
    Debug::Log(line);
    if (reportFile_) report_.Write(*reportFile_);
}

}  // namespace uf
