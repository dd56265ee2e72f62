/*
 * Fires onElapsed after a delay by scheduling its own Elapsed method by name.
 */
#include "engine/core/TimedEvents.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(TimedEvents, Behaviour) {
    t.Field("delay", &TimedEvents::delay);
    t.Field("repeat", &TimedEvents::repeat);
    t.Field("onElapsed", &TimedEvents::onElapsed);
    t.Method("Elapsed", &TimedEvents::Elapsed);
}

void TimedEvents::Start() {
    // A repeat with a delay of 0 or less takes the single call instead.
    if (repeat && delay > 0) InvokeRepeating("Elapsed", delay, delay);
    else Invoke("Elapsed", delay);
}

void TimedEvents::Elapsed() { onElapsed.Invoke(); }

}  // namespace uf
