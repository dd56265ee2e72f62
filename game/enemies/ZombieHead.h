#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameControllerScript;
class GameObject;

// The head collider of a zombie or a zombie dog: a shot here hides the head model and counts a
// headshot with the level. A head whose collider the scene leaves off becomes hittable 2 s
// after it first runs.
class ZombieHead : public Behaviour {
    UF_OBJECT(ZombieHead)
public:
    Ref<GameControllerScript> GCS;
    Ref<GameObject> Head;
    bool isDogHead = false;

    void Start() override;
    void ResetCollider();
    void OnHeadShot();
};

}  // namespace uf
