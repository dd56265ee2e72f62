/*
 * Defines the engine clock's shared static state and the Reset that takes it back to frame 0 at
 * scale 1 with a given fixed step.
 */
#include "engine/core/Time.h"

namespace uf {

double Time::time_ = 0, Time::fixedTime_ = 0, Time::realTime_ = 0;
float Time::deltaTime_ = 0, Time::unscaledDeltaTime_ = 0, Time::fixedDeltaTime_ = 0.02f, Time::timeScale_ = 1;
std::uint64_t Time::frameCount_ = 0;
bool Time::inFixedStep_ = false;
bool Time::inFrame_ = false;

void Time::Reset(float fixedDeltaTime) {
    time_ = fixedTime_ = realTime_ = 0;
    deltaTime_ = unscaledDeltaTime_ = 0;
    fixedDeltaTime_ = fixedDeltaTime;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
    inFrame_ = false;
}

}  // namespace uf
