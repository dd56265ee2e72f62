#include "kits/display/IEvent.h"

#include "engine/core/Debug.h"

namespace uf {

void IEvent::ThrowSubscribeException() const {
    // Reported, never thrown: the caller keeps its single subscription and goes on.
    Debug::LogError("Event duplicate subscription detected: " + name);
}

}  // namespace uf
