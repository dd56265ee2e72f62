#pragma once
#include <string>

#include "engine/base/TypeMacros.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

// One timed side effect of a cutscene: what to do, and how long after the cutscene first
// starts. The name only helps the scene's author find it.
struct CutSceneHelperScript {
    UF_RECORD(CutSceneHelperScript)

    std::string EventName;
    float waitTime = 0.0f;
    CustomEvents DoThis;
};

}  // namespace uf
