/*
 * Polls a fixed list of enemies and runs one event list after the start and another after the last
 * enemy is down. Start gathers the list, Update tests it, and the started_ and cleared_ flags
 * limit the clearing to one announcement. The test for "down" is supplied from outside through
 * downRule().
 */
#include "game/level/CheckpointWaveScript.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/level/GameControllerScript.h"

namespace uf {

UF_REGISTER(CheckpointWaveScript, Behaviour) {
    t.Field("GCS", &CheckpointWaveScript::GCS);
    t.Field("WalkOnDelay", &CheckpointWaveScript::WalkOnDelay);
    t.Field("StartDelay", &CheckpointWaveScript::StartDelay);
    t.Field("OnWaveStartEvents", &CheckpointWaveScript::OnWaveStartEvents);
    t.Field("OnWaveClearedEvents", &CheckpointWaveScript::OnWaveClearedEvents);
    t.Method("WaveStarted", &CheckpointWaveScript::WaveStarted);
    t.Method("WaveCleared", &CheckpointWaveScript::WaveCleared);
}

// Uses the same test as Start below, so the level's target and the wave's own list agree as long
// as no child is switched in between.
int CheckpointWaveScript::EnemiesOf(const Transform& wave) {
    int n = 0;
    for (const Transform* child : wave.Children())
        if (child->gameObject()->activeSelf()) ++n;
    return n;
}

void CheckpointWaveScript::Start() {
    enemies_.clear();
    for (Transform* child : transform()->Children())
        if (child->gameObject()->activeSelf()) enemies_.emplace_back(child->gameObject());
    started_ = true;
    // Its enemies have had their own set-up by then.
    Invoke("WaveStarted", StartDelay);
}

void CheckpointWaveScript::WaveStarted() { OnWaveStartEvents.Invoke(); }

void CheckpointWaveScript::Update() {
    if (!started_ || cleared_ || !AllDown()) return;
    // Set before the delayed call, so the frames that pass during WalkOnDelay do not schedule it
    // again.
    cleared_ = true;
    Invoke("WaveCleared", WalkOnDelay);
}

CheckpointWaveScript::DownRule& CheckpointWaveScript::downRule() {
    // One rule shared by all waves, created on first use, so it can be filled in before a wave
    // exists.
    static DownRule rule;
    return rule;
}

bool CheckpointWaveScript::AllDown() const {
    const DownRule& down = downRule();
    return std::all_of(enemies_.begin(), enemies_.end(), [&down](const Ref<GameObject>& enemy) {
        // The reference is tested first, so the rule is not handed a null; with no rule set, only
        // vanished enemies count as down.
        return !enemy || (down && down(*enemy));
    });
}

void CheckpointWaveScript::WaveCleared() { OnWaveClearedEvents.Invoke(); }

}  // namespace uf
