#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "game/level/LevelCompletionReceiver.h"
#include "game/player/ExtraEventsHelper.h"
#include "game/player/LevelObjects.h"
#include "game/progress/CheckpointProgress.h"

namespace uf {

class FPSJoystick;
class GameControllerScript;
class GameObject;
class Text;
class Transform;

// Walks the player of the checkpoint scene from checkpoint to checkpoint: it starts play at
// the stored level, aims the camera at the next checkpoint and pushes the on-screen joystick
// forward, and when a checkpoint's trigger reports the arrival it stops, turns towards the
// checkpoint after it and runs that checkpoint's extra events. Its class-wide index of the
// level to start from lives for the whole process (held in CheckpointProgress).
class MoveBetweenPointsHelperScript : public Behaviour, public LevelCompletionReceiver {
    UF_OBJECT(MoveBetweenPointsHelperScript)
public:
    bool Test = false;
    int TestLevel = 0;
    Ref<GameControllerScript> GCS;
    Ref<FPSJoystick> JsI;  // the on-screen joystick that the player's inputs read
    std::vector<Ref<Transform>> MoveLocations;
    int CurrentCP = 0;
    Ref<Transform> FPSCamera;
    std::vector<LevelObjects> LevelGObjs;
    std::vector<ExtraEventsHelper> ExtraEventsPerLevel;
    Ref<Text> CP;
    Ref<GameObject> TouchCamera;
    static inline int& LevelToRestartFrom = CheckpointProgress::LevelToRestartFrom;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void NextCP();
    void OnPlayerReachedCP();
    // Whether `place` is a checkpoint of the route other than the one walked to next (a place
    // off the route is never out of turn).
    bool IsOutOfTurn(const Transform& place) const;
    void MoveForward();
    void StopMoving();
    void setDirection(int x);
    void setIsMovignFalse();
    // The level just completed: the walk stops, and a level left before its last checkpoint
    // (the development key C) skips the rest of its route, so the next walk begins at the
    // next level's start.
    void OnLevelCompleted() override;

    void CheckFields(ReadContext& ctx) const override;

private:
    void SetForward(float z);
    void SetTouchCamera(bool on);
    int LevelCount() const { return static_cast<int>(LevelGObjs.size()); }
    int LocationCount() const { return static_cast<int>(MoveLocations.size()); }
    int FirstCheckpointOf(int level) const;

    bool missingLabelLogged_ = false;
};

}  // namespace uf
