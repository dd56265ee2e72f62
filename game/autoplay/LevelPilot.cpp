#include "game/autoplay/LevelPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/autoplay/GrenadeArc.h"
#include "game/weapons/HitMarker.h"
#include "kits/fps/AmmoManager.h"
#include "kits/fps/FPSPlayerController.h"
#include "kits/fps/GunShooter.h"

namespace uf {

namespace {
constexpr float kGiveUpAfter = 240.0f;  // game seconds without a kill
constexpr float kTooClose = 4.5f;
constexpr float kSafeThrow = 11.0f;         // a grenade's blast reaches 8 m, and it may roll on
constexpr float kCrowdAroundStrike = 6.0f;  // enemies this near where it lands are in the blast
constexpr float kTouching = 1.5f;           // an enemy this near is not walked into
constexpr float kNoHitsMoveOn = 6.0f;       // game seconds on a target without a hit before moving
constexpr int kWeaponSlots = 12;
constexpr const char* kControls = "/Player/Controls/";

const char* ModeOf(int scene) {
    switch (scene) {
        case 1: return "checkpoint";
        case 3: return "bonus";
        default: return "environment";
    }
}

// The number a widget's texts show ("x3", "3"), 0 when none.
int CountShownOn(const GameObject* widget) {
    if (!widget || !widget->activeInHierarchy()) return 0;
    for (const Text* text : widget->GetComponentsInChildren<Text>())
        for (const char c : text->text)
            if (c >= '0' && c <= '9') return std::atoi(text->text.c_str() + text->text.find(c));
    return 0;
}

std::string Place(const glm::vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

// What the player knows of the weapon in hand: the shop told them its range and spread.
struct InHand {
    bool melee = true;
    bool automatic = true;  // the knife swings while held
    float range = 2.2f;
    float spread = 0.0f;
    // How far a shot is worth taking: where the spread still lands on a body.
    float effective() const {
        if (melee) return range;
        const float t = std::tan(glm::radians(std::max(spread, 0.1f)));
        return std::clamp(0.6f / t, 8.0f, range);
    }
};

InHand WeaponInHand() {
    const AmmoManager* ammo = AmmoManager::Instance.get();
    const GameObject* gun = ammo ? ammo->currentWeapon.get() : nullptr;
    const GunShooter* shooter = gun ? gun->GetComponent<GunShooter>() : nullptr;
    if (!shooter) return {};
    return {false, shooter->automatic, shooter->range, shooter->spread};
}
}  // namespace

void LevelPilot::Begin(int scene, int environment, bool steerable) {
    record_ = LevelRecord{};
    record_.mode = ModeOf(scene);
    record_.scene = scene;
    record_.environment = environment;
    steerable_ = steerable;
    ended_ = false;
    givenUp_ = false;
    startTime_ = Time::time();
    lastKillAt_ = startTime_;
    lastHitAt_ = startTime_;
    coinsAtStart_ = PlayerPrefs::GetInt("Coins", 0);
    lastHealth_ = -1;
    hurtAt_ = -100.0f;
    switchedAt_ = -100.0f;
    lastMagazine_ = -1;
    lastWeapon_.clear();
    lastFlashes_ = HitMarker::Instance.get() ? HitMarker::Instance->timesShown : 0;
    lastKills_ = 0;
    switchesLeft_ = kWeaponSlots;
    headshotsAtStart_ = hud_.Headshots();
    maxMagazine_ = 1;
    frame_ = 0;
    target_ = nullptr;
    eyes_.Forget();
    legs_.Forget();
    look_.Reset();
}

void LevelPilot::Watch() {
    const float now = Time::time();
    if (const FPSPlayerController* player = FPSPlayerController::Instance) {
        if (lastHealth_ >= 0 && player->health < lastHealth_) {
            record_.damageTaken += lastHealth_ - player->health;
            hurtAt_ = now;
        }
        lastHealth_ = player->health;
    }
    const std::string weapon = hud_.WeaponName();
    if (record_.weapon.empty()) record_.weapon = weapon;
    // The hit mark flashes once a struck enemy (once a pellet): a shot hit when it flashed.
    const HitMarker* marker = HitMarker::Instance.get();
    const int flashes = marker ? marker->timesShown : 0;
    const int newFlashes = flashes >= lastFlashes_ ? flashes - lastFlashes_ : flashes;
    lastFlashes_ = flashes;
    if (newFlashes > 0) lastHitAt_ = now;
    if (const auto ammo = hud_.Ammo()) {
        if (weapon == lastWeapon_ && lastMagazine_ >= 0 && ammo->done < lastMagazine_) {
            const int fired = lastMagazine_ - ammo->done;
            record_.shotsFired += fired;
            record_.shotsHit += std::min(fired, newFlashes);
        }
        maxMagazine_ = weapon == lastWeapon_ ? std::max(maxMagazine_, ammo->done) : std::max(1, ammo->done);
        lastMagazine_ = ammo->done;
    }
    lastWeapon_ = weapon;
    if (record_.level == 0 && now - startTime_ > 1.0f) ReadLevelLabel();
    if (const auto enemies = hud_.Enemies(); enemies && enemies->done > lastKills_) {
        lastKills_ = enemies->done;
        lastKillAt_ = now;
    }
}

void LevelPilot::Finish(bool cleared) {
    ended_ = true;
    record_.cleared = cleared;
    record_.time = Time::time() - startTime_;
    if (const auto enemies = hud_.Enemies()) {
        record_.kills = enemies->done;
        record_.enemies = enemies->total;
    }
    record_.headshots = hud_.Headshots() - headshotsAtStart_;
    if (record_.level == 0) ReadLevelLabel();
}

// The level as its label reads once the level has set it up (a checkpoint section writes its
// own number half a second in; the completion may already show the next one).
void LevelPilot::ReadLevelLabel() {
    const std::string label = HudReader::TextOf(HudReader::HudWidget("LevelNumber"));
    if (const auto digit = label.find_first_of("0123456789"); digit != std::string::npos)
        record_.level = std::atoi(label.c_str() + digit);
}

LevelPilot::Outcome LevelPilot::Step(BotFingers& fingers) {
    ++frame_;
    const float now = Time::time();
    Watch();
    const bool complete = hud_.LevelComplete();
    if (complete || hud_.LevelFailed() || (givenUp_ && hud_.Paused())) {
        if (!ended_) {
            Finish(complete);
            fingers.LiftAll();
            endedAt_ = Time::realtimeSinceStartup();
        }
        // A moment to read the end screen, which pays the coins as it comes on.
        if (Time::realtimeSinceStartup() - endedAt_ < 1.0f) return Outcome::Playing;
        record_.coinsEarned = PlayerPrefs::GetInt("Coins", 0) - coinsAtStart_;
        return record_.cleared ? Outcome::Cleared : Outcome::Failed;
    }
    if (ended_) return Outcome::Playing;  // the end screen is going; the next section comes
    if (hud_.Paused()) {
        fingers.Tap(HudReader::ScreenButton("PausePanel", "Resume"));
        return Outcome::Playing;
    }
    const FPSPlayerController* player = FPSPlayerController::Instance;
    Camera* camera = Camera::main();
    if (!player || player->isDead || !camera) {
        fingers.LiftAll();
        return Outcome::Playing;
    }
    if (now - lastKillAt_ > kGiveUpAfter && !givenUp_) {
        givenUp_ = true;
        fingers.LiftAll();
        LogGivingUp(player->transform()->position());
    }
    if (givenUp_) {
        fingers.Tap(HudReader::HudWidget("Pause"));
        return Outcome::Playing;
    }
    eyes_.Refresh(camera->gameObject()->transform()->position(), frame_ % 30 == 1);
    const BotEyes::Enemy* target = ChooseTarget();
    Fight(fingers, target, now);
    if (steerable_) Move(fingers, target, player->transform()->position(), now);
    UseButtons(fingers, target, player->transform()->position(), now);
    return Outcome::Playing;
}

// Where the player stood and where the minimap still showed enemies: what a level that cannot
// be finished needs looked at.
void LevelPilot::LogGivingUp(const glm::vec3& at) const {
    std::string line = "autoplay: gives up after " + std::to_string(static_cast<int>(kGiveUpAfter)) +
                       " s without a kill, standing at " + Place(at) + "; enemies on the map:";
    for (const BotEyes::Enemy& e : eyes_.Enemies())
        line += " " + (e.body.get() ? e.body->name : std::string("?")) + " " + Place(e.position) +
                (eyes_.InSight(e) ? " (in sight)" : "");
    Debug::Log(line);
}

const BotEyes::Enemy* LevelPilot::ChooseTarget() {
    const BotEyes::Enemy* nearest = eyes_.NearestInSight();
    if (!nearest) return nullptr;
    // Stay on the one being shot unless another is much nearer.
    for (const BotEyes::Enemy& e : eyes_.Enemies())
        if (e.body.get() == target_.get() && nearest->distance > 0.6f * e.distance && eyes_.InSight(e)) return &e;
    return nearest;
}

void LevelPilot::Trigger(BotFingers& fingers, bool pull) {
    const GameObject* fire = BotFingers::Widget(HudReader::HudWidget("FireButton"));
    const auto centre = BotFingers::CentreOf(fire);
    if (!pull || !centre) {
        fingers.Lift(BotFingers::Fire);
        triggerFrames_ = 0;
        return;
    }
    ++triggerFrames_;
    // A semi-automatic gun fires once a press: tap the trigger.
    if (!WeaponInHand().automatic && triggerFrames_ % 6 >= 3) fingers.Lift(BotFingers::Fire);
    else fingers.Hold(BotFingers::Fire, *centre);
}

void LevelPilot::Fight(BotFingers& fingers, const BotEyes::Enemy* target, float now) {
    if (!target) {
        target_ = nullptr;
        Trigger(fingers, false);
        if (const BotEyes::Enemy* dot = eyes_.NearestDot()) look_.Towards(fingers, dot->aim, skill_.turnPerFrame);
        else look_.Turn(fingers, 2.0f, 0.0f);  // look round for them
        return;
    }
    if (target->body.get() != target_.get()) {
        target_ = target->body;
        targetSince_ = now;
    }
    if (now - aimOffsetAt_ > 0.6f) {
        aimOffset_ = Random::insideUnitSphere() * skill_.unsteadiness;  // a thumb is never quite steady
        aimOffsetAt_ = now;
    }
    // At what shows: a head over a tent's roof is aimed at even by one who goes for the chest.
    const glm::vec3 meant = !eyes_.MiddleInSight(*target) ? target->aim
                            : eyes_.HeadInSight(*target)  ? glm::mix(target->middle, target->aim, skill_.headBias)
                                                          : target->middle;
    look_.Towards(fingers, meant + aimOffset_, skill_.turnPerFrame);
    // Out of the gun's best distance a shot is still worth it when they are shooting back.
    const InHand weapon = WeaponInHand();
    const bool shotAt = now - hurtAt_ < 3.0f;
    const bool worthIt = target->distance <= weapon.effective() * 1.15f || (shotAt && target->distance <= weapon.range);
    Trigger(fingers,
            worthIt && hud_.CrosshairOnEnemy() && now - targetSince_ >= skill_.reaction && look_.Ready(fingers));
}

void LevelPilot::Move(BotFingers& fingers, const BotEyes::Enemy* target, const glm::vec3& body, float now) {
    glm::vec3 want(0.0f);
    const InHand weapon = WeaponInHand();
    const float effective = weapon.effective();
    if (target && weapon.melee) {
        if (target->distance > 1.4f) want = legs_.WayTo(body, target->position, now);  // close in with the blade
    } else if (target && target->distance < std::min(kTooClose, 0.6f * effective)) {
        want = BotLegs::AwayFrom(body, target->position);
    } else if (target && target->distance > 0.85f * effective && now - hurtAt_ > 3.0f) {
        want = legs_.WayTo(body, target->position, now);  // into range, unless they are shooting back
    } else if (target && now - targetSince_ > kNoHitsMoveOn && now - lastHitAt_ > kNoHitsMoveOn) {
        // In sight but never hit from here (a sliver over a roof, a corner in the way): a player
        // moves rather than shoot into cover for ever.
        want = legs_.WayTo(body, target->position, now);
    } else if (!target) {
        // None in sight: go to the nearest dot, round whatever hides it, however near it is (a
        // soldier behind a tent's corner is out of sight a few metres off, and both would wait).
        if (const BotEyes::Enemy* dot = eyes_.NearestDot(); dot && glm::length(dot->position - body) > kTouching)
            want = legs_.WayTo(body, dot->position, now);
    }
    legs_.Push(fingers, legs_.Unstick(body, want, now));
}

// The grenade, thrown now, would come down among them and well away from the thrower: not into
// a tent or a wall ahead, nor short of a crowd still far off.
bool LevelPilot::ThrowLandsAmongThem(const glm::vec3& body) const {
    const auto strike = GrenadeArc::OfPlayersThrow(BotEyes::SightMask());
    if (!strike) return false;  // still flying when it bursts: they are farther than a throw
    const auto flat = [](glm::vec3 v) { return glm::length(glm::vec3(v.x, 0.0f, v.z)); };
    if (flat(*strike - body) < kSafeThrow) return false;
    const auto near = std::count_if(eyes_.Enemies().begin(), eyes_.Enemies().end(), [&](const BotEyes::Enemy& e) {
        return flat(e.position - *strike) <= kCrowdAroundStrike && eyes_.InSight(e);
    });
    return near >= 2;
}

void LevelPilot::UseButtons(BotFingers& fingers, const BotEyes::Enemy* target, const glm::vec3& body, float now) {
    if (now < nextButtonAt_ || fingers.Tapping()) return;
    const auto tap = [&](const std::string& path) {
        if (fingers.Tap(path)) nextButtonAt_ = now + 0.5f;
    };
    const auto ammo = hud_.Ammo();
    const bool dry = ammo && ammo->done == 0 && ammo->total == 0;
    // Out of rounds, or down to the blade: look through the other weapons for one with rounds,
    // once round all the slots.
    if (ammo && !dry) switchesLeft_ = kWeaponSlots;
    if ((dry || (!ammo && WeaponInHand().melee)) && switchesLeft_ > 0 && now - startTime_ > 2.0f) {
        --switchesLeft_;
        return tap(std::string(kControls) + "NextWeapon");
    }
    // Shot at from beyond a short gun's reach: change to one that reaches (a rifle, a pistol).
    const InHand weapon = WeaponInHand();
    if (target && !weapon.melee && now - hurtAt_ < 3.0f && weapon.effective() < 12.0f &&
        target->distance > weapon.effective() * 1.15f && now - switchedAt_ > 3.0f) {
        switchedAt_ = now;
        return tap(std::string(kControls) + "NextWeapon");
    }
    const FPSPlayerController* player = FPSPlayerController::Instance;
    if (player && player->health < 40) {
        const std::string kit = HudReader::HudWidget("Powerups/Healthkit");
        if (CountShownOn(BotFingers::Widget(kit)) > 0) return tap(kit);
    }
    // A grenade reaches 8 m and the crowd comes on while it burns: only into a crowd well away.
    // (The lines of sight are asked for last: the counter on the button costs less.)
    const std::string grenade = HudReader::HudWidget("ThrowGrenadeBtn");
    if (target && CountShownOn(BotFingers::Widget(grenade)) > 0 && eyes_.InSightWithin(13.0f, 1) == 0 &&
        eyes_.InSightWithin(25.0f, 3) >= 3 && ThrowLandsAmongThem(body))
        return tap(grenade);
    if (ammo && !hud_.Reloading() && ammo->total > 0 && ammo->done < 0.35f * static_cast<float>(maxMagazine_) &&
        eyes_.InSightWithin(15.0f, 1) == 0)
        return tap(std::string(kControls) + "Reload");
}

}  // namespace uf
