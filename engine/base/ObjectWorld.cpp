/*
 * Keeps one process-wide, non-owning pointer to the world that receives object requests.
 */
#include "engine/base/ObjectWorld.h"

namespace uf {

namespace {
ObjectWorld* current = nullptr;
}

ObjectWorld* ObjectWorld::Current() { return current; }
void ObjectWorld::SetCurrent(ObjectWorld* world) { current = world; }

}  // namespace uf
