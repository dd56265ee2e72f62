/*
 * Keeps the stock of powerups and runs the timed ones. Consume takes one from stock and either
 * heals at once or stores an end time in endsAt_ and calls Apply to switch the effect on; Update
 * calls Apply again to switch it off. Effects on the body are pushed through PlayerLink, while the
 * damage and ammunition effects are only stored here, to be read through the static getters.
 */
#include "kits/fps/PowerupsManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "kits/fps/PlayerLink.h"

namespace uf {

Ref<PowerupsManager> PowerupsManager::Instance;

UF_REGISTER_RECORD(Powerup) {
    t.Field("type", &Powerup::type);
    t.Field("icon", &Powerup::icon);
    t.Field("count", &Powerup::count);
    t.Field("duration", &Powerup::duration);
}

UF_REGISTER(PowerupsManager, Behaviour) {
    t.Field("powerups", &PowerupsManager::powerups);
    t.ReadOnly("damageMultiplier", &PowerupsManager::damageMultiplier);
    t.ReadOnly("infiniteAmmo", &PowerupsManager::infiniteAmmo);
    t.ReadOnly("invincible", &PowerupsManager::invincible);
    t.ReadOnly("speedMultiplier", &PowerupsManager::speedMultiplier);
    t.Method("Consume", &PowerupsManager::ConsumeNumber);
}

namespace {
constexpr int kHealthkitHeal = 50;
}

void PowerupsManager::CheckFields(ReadContext& ctx) const {
    for (std::size_t i = 0; i < powerups.size(); ++i) {
        PointerScope list(ctx, "powerups");
        PointerScope item(ctx, i);
        if (powerups[i].count < 0) ctx.Error("count must be 0 or more");
        // Written as a negated comparison so that a NaN duration is rejected too.
        if (!(powerups[i].duration >= 0.0f)) ctx.Error("duration must be 0 or more seconds");
    }
}

void PowerupsManager::Awake() { Instance = this; }

void PowerupsManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

// The pointer leads into the powerups vector, so it must not be kept across an Add, which may move
// the elements.
Powerup* PowerupsManager::Find(PowerupType type) {
    for (Powerup& p : powerups)
        if (p.type == type) return &p;
    return nullptr;
}

// A health kit never gets an end time, so it is never active.
bool PowerupsManager::IsActive(PowerupType type) const { return endsAt_[static_cast<int>(type)] >= 0.0f; }

void PowerupsManager::Add(PowerupType type, int count) {
    // Adds to the existing entry if the kind is known; otherwise a new entry starts with no icon
    // and a duration of 10 seconds.
    if (Powerup* p = Find(type)) p->count += count;
    else powerups.push_back({type, "", count, 10.0f});
}

void PowerupsManager::Consume(PowerupType type) {
    Powerup* p = Find(type);
    if (!p || p->count <= 0) {
        Debug::LogWarning("PowerupsManager: no " +
                          std::string(EnumNames<PowerupType>::Get()[static_cast<int>(type)].first) + " left");
        return;
    }
    --p->count;
    if (type == PowerupType::Healthkit) {
        PlayerLink::AddHealth(kHealthkitHeal);
        return;
    }
    // The end time is replaced, not extended: with a 10 second duration, uses at 5 s and 8 s end
    // at 18 s, not 25 s.
    endsAt_[static_cast<int>(type)] = Time::time() + p->duration;
    Apply(type, true);
}

void PowerupsManager::ConsumeNumber(int type) {
    // Event data can hold any integer, so it is checked before the cast: the value later indexes
    // endsAt_ and the enum names.
    if (type < 0 || type > 4) {
        Debug::LogError("PowerupsManager: no powerup type " + std::to_string(type));
        return;
    }
    Consume(static_cast<PowerupType>(type));
}

void PowerupsManager::Update() {
    for (int i = 0; i < 5; ++i) {
        // Skips kinds that are idle (-1) or still running. Resetting the slot below makes the
        // switch-off happen once.
        if (endsAt_[i] < 0.0f || Time::time() < endsAt_[i]) continue;
        endsAt_[i] = -1.0f;
        Apply(static_cast<PowerupType>(i), false);
    }
}

// Sets fixed values rather than scaling the current ones, so switching on a kind that already runs
// does not stack its effect.
void PowerupsManager::Apply(PowerupType type, bool on) {
    switch (type) {
        case PowerupType::Invincibility:
            invincible = on;
            PlayerLink::SetInvincible(on);
            break;
        case PowerupType::Speedboost:
            speedMultiplier = on ? 1.5f : 1.0f;
            PlayerLink::SetSpeedMultiplier(speedMultiplier);
            break;
        // Off is 0 here, not 1, unlike the speed multiplier; ActiveDamageMultiplier also gives 0
        // when there is no manager.
        case PowerupType::DamageMultiplier: damageMultiplier = on ? 2.0f : 0.0f; break;
        case PowerupType::InfiniteAmmo: infiniteAmmo = on; break;
        case PowerupType::Healthkit: break;
    }
}

float PowerupsManager::ActiveDamageMultiplier() { return Instance ? Instance->damageMultiplier : 0.0f; }
bool PowerupsManager::InfiniteAmmoActive() { return Instance && Instance->infiniteAmmo; }

}  // namespace uf
