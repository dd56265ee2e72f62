#pragma once
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

class GameControllerScript;
class GameObject;
class Transform;

// The enemies of one checkpoint, switched on when the player arrives there: its direct children
// that are switched on. StartDelay seconds after it comes on it runs its start events (a pack
// set on the player); once every one of its own enemies is down, and WalkOnDelay seconds later,
// it announces the wave cleared (the scene walks the player on). Kills of the level's other
// enemies (a turret soldier standing guard further on) do not count for it. A wave without
// enemies is cleared at once.
class CheckpointWaveScript : public Behaviour {
    UF_OBJECT(CheckpointWaveScript)
public:
    Ref<GameControllerScript> GCS;  // the level's controller (kept in the scene; the wave watches its own enemies)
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
    // Whether one of them is down (dead, destroyed); the enemies' code fills it in, since a wave
    // knows no kinds of enemy. An enemy that is gone from the scene is down whatever it says.
    using DownRule = std::function<bool(const GameObject& enemy)>;
    static DownRule& downRule();

private:
    bool AllDown() const;

    std::vector<Ref<GameObject>> enemies_;
    bool started_ = false;
    bool cleared_ = false;
};

}  // namespace uf
