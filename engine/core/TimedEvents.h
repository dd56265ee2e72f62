#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

// Invokes an event list `delay` game seconds after it starts (again every `delay` seconds when
// `repeat` is set): timed sequences wired in scene data alone.
class TimedEvents : public Behaviour {
    UF_OBJECT(TimedEvents)
public:
    float delay = 1.0f;
    bool repeat = false;
    CustomEvents onElapsed;

    void Start() override;
    void Elapsed();
};

}  // namespace uf
