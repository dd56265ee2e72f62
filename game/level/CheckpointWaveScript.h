#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class GameControllerScript;

// The enemies of one checkpoint, switched on when the player arrives there: its direct children
// that are switched on. StartDelay seconds after it comes on it runs its start events (a pack
// set on the player); once the level controller has counted as many kills as the wave has
// enemies (all of them down), and WalkOnDelay seconds later, it announces the wave cleared (the
// scene walks the player on). A wave without enemies is cleared at once.
class CheckpointWaveScript : public Behaviour {
    UF_OBJECT(CheckpointWaveScript)
public:
    Ref<GameControllerScript> GCS;
    float WalkOnDelay = 2.0f;
    float StartDelay = 0.5f;
    CustomEvents OnWaveStartEvents;
    CustomEvents OnWaveClearedEvents;

    void Start() override;
    void Update() override;
    void WaveStarted();
    void WaveCleared();

    // The enemies a wave brings: its direct children switched on in the scene.
    static int EnemiesOf(const Transform& wave);

private:
    int enemies_ = 0;
    int killsAtStart_ = 0;
    bool started_ = false;
    bool cleared_ = false;
};

}  // namespace uf
