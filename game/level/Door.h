#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "game/level/OTween.h"

namespace uf {

// A sliding door: opens along its own negative x axis, stays open for a while (game time, so a
// pause holds it open), then slides back. The slides run on real time through OTween.
class Door : public Behaviour {
    UF_OBJECT(Door)
public:
    float translateValue = 0.0f;
    float easeTime = 0.0f;
    OTween::EaseType ease = OTween::EaseType::Linear;
    float waitTime = 0.0f;
    glm::vec3 StartlocalPos{0.0f};
    glm::vec3 endlocalPos{0.0f};

    void Start() override;
    void OpenDoor();
    void UpdateOpenDoor(float value);
    void UpdateCloseDoor(float value);
    void EndOpen();

private:
    Routine CloseAfterWait();
    glm::vec3 SlideAxis() const;
    void PlaySound();
};

}  // namespace uf
