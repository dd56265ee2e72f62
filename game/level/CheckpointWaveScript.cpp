#include "game/level/CheckpointWaveScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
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

int CheckpointWaveScript::EnemiesOf(const Transform& wave) {
    int n = 0;
    for (const Transform* child : wave.Children())
        if (child->gameObject()->activeSelf()) ++n;
    return n;
}

void CheckpointWaveScript::Start() {
    const GameControllerScript* gcs = Required(GCS, *this, "GCS");
    if (!gcs) return;
    enemies_ = EnemiesOf(*transform());
    killsAtStart_ = gcs->EnemiesKilled;
    started_ = true;
    // Its enemies have had their own set-up by then.
    Invoke("WaveStarted", StartDelay);
}

void CheckpointWaveScript::WaveStarted() { OnWaveStartEvents.Invoke(); }

void CheckpointWaveScript::Update() {
    if (!started_ || cleared_) return;
    const GameControllerScript* gcs = GCS.get();
    if (!gcs || gcs->EnemiesKilled - killsAtStart_ < enemies_) return;
    cleared_ = true;
    Invoke("WaveCleared", WalkOnDelay);
}

void CheckpointWaveScript::WaveCleared() { OnWaveClearedEvents.Invoke(); }

}  // namespace uf
