/*
 * Makes the record's three members known by name to the type registry, with no behaviour of its
 * own.
 */
#include "game/level/CutSceneHelperScript.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(CutSceneHelperScript) {
    t.Field("EventName", &CutSceneHelperScript::EventName);
    t.Field("waitTime", &CutSceneHelperScript::waitTime);
    t.Field("DoThis", &CutSceneHelperScript::DoThis);
}

}  // namespace uf
