#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "game/autoplay/BotFingers.h"

namespace uf {

class FPSCameraController;

// Turns the view with a swipe of the look finger, as fast as a quick thumb, towards a point.
// The finger rests on a bare patch of the look area and goes back there when it runs out of
// screen; while it is lifted the fire finger is lifted too, so that the look finger is again
// the first finger right of the joystick (the touch look reads only the first two fingers).
class BotLook {
public:
    // Swipes towards `point` this frame, at most `maxDegrees` each way. Returns the angle still
    // to turn, in degrees.
    float Towards(BotFingers& fingers, const glm::vec3& point, float maxDegrees = 7.0f);
    // Swipes by a yaw and pitch step (degrees) this frame.
    void Turn(BotFingers& fingers, float yawDegrees, float pitchDegrees);
    // True when the look finger is down and steady, so that the fire finger may go down.
    bool Ready(const BotFingers& fingers) const;
    void Reset() { recentre_ = 0; }

private:
    static FPSCameraController* Camera();
    glm::vec2 RestPoint() const;
    int recentre_ = 0;  // frames left before the finger goes down again
};

}  // namespace uf
