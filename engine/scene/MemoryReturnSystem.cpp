#include "engine/scene/MemoryReturnSystem.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace uf {

// After every other system, so that what they let go of at a scene load goes back too.
UF_ENGINE_SYSTEM(MemoryReturnSystem, 2000);

void MemoryReturnSystem::Return() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
    sinceReturn_ = 0.0f;
    ++returns_;
}

void MemoryReturnSystem::OnSceneLoaded() { Return(); }

void MemoryReturnSystem::OnFrameEnd(float realDt) {
    sinceReturn_ += realDt > 0.0f ? realDt : 0.0f;
    if (sinceReturn_ >= kInterval) Return();
}

}  // namespace uf
