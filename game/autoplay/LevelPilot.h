#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/base/Ref.h"
#include "game/autoplay/AutoplayReport.h"
#include "game/autoplay/BotEyes.h"
#include "game/autoplay/BotFingers.h"
#include "game/autoplay/BotLegs.h"
#include "game/autoplay/BotLook.h"
#include "game/autoplay/BotSkill.h"
#include "game/autoplay/HudReader.h"

namespace uf {

class GameObject;

// Plays one level scene as a player with a phone would: looks for the enemies on the minimap
// and in the open, walks towards them over the navmesh or backs off when they come close, turns
// the view onto the nearest one and holds the trigger while the crosshair shows red; reloads in
// quiet moments, changes guns when one runs dry, throws a grenade into a crowd, takes a health
// kit when hurt. It keeps the level's figures for the report as the screen shows them.
class LevelPilot {
public:
    enum class Outcome { Playing, Cleared, Failed };

    explicit LevelPilot(BotSkill skill = {}) : skill_(skill) {}

    // A level scene has loaded (or a checkpoint section has begun): start a new record.
    void Begin(int scene, int environment, bool steerable);
    // One frame. Returns the outcome once an end screen has shown for a moment.
    Outcome Step(BotFingers& fingers);
    // The level's figures, complete once Step returned an outcome.
    const LevelRecord& Record() const { return record_; }
    // Too long without an end: the player gives up (pause, then the pause screen's buttons).
    bool GivenUp() const { return givenUp_; }

private:
    void Watch();
    void Finish(bool cleared);
    void ReadLevelLabel();
    void Fight(BotFingers& fingers, const BotEyes::Enemy* target, float now);
    void Move(BotFingers& fingers, const BotEyes::Enemy* target, const glm::vec3& body, float now);
    void UseButtons(BotFingers& fingers, const BotEyes::Enemy* target, const glm::vec3& body, float now);
    bool ThrowLandsAmongThem(const glm::vec3& body) const;
    const BotEyes::Enemy* ChooseTarget();
    void Trigger(BotFingers& fingers, bool pull);
    void LogGivingUp(const glm::vec3& at) const;

    BotSkill skill_;
    HudReader hud_;
    BotEyes eyes_;
    BotLook look_;
    BotLegs legs_;
    LevelRecord record_;
    bool steerable_ = true;
    bool ended_ = false;
    bool givenUp_ = false;
    float startTime_ = 0;
    float endedAt_ = 0;
    int coinsAtStart_ = 0;
    int lastHealth_ = -1;
    float hurtAt_ = -100.0f;  // game time of the last damage taken
    float switchedAt_ = -100.0f;
    int lastMagazine_ = -1;
    std::string lastWeapon_;
    int lastFlashes_ = 0;
    int frame_ = 0;
    int maxMagazine_ = 1;
    Ref<GameObject> target_;
    float targetSince_ = 0;
    glm::vec3 aimOffset_{0.0f};
    float aimOffsetAt_ = -100.0f;
    float lastKillAt_ = 0;
    float lastHitAt_ = 0;  // game time the hit mark last flashed
    int lastKills_ = 0;
    int headshotsAtStart_ = 0;
    int switchesLeft_ = 0;  // weapon changes left looking for rounds
    float nextButtonAt_ = 0;
    int triggerFrames_ = 0;
    float scanYaw_ = 0;
};

}  // namespace uf
