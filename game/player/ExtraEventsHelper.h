#pragma once
#include <cstdint>

#include "engine/base/TypeMacros.h"
#include "engine/reflect/CustomEvents.h"

namespace uf {

// What else happens when the player reaches one checkpoint (a door opens, a dog pack is let
// loose, a companion joins). Its place in the mover's list is the checkpoint's number; Level
// only helps the scene's author.
struct ExtraEventsHelper {
    UF_RECORD(ExtraEventsHelper)

    std::int32_t Level = 0;
    CustomEvents StartExtraEvent;
    CustomEvents EndExtraEvent;  // for the scene's own use; the mover never runs it
};

}  // namespace uf
