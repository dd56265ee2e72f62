/*
 * Gives each object the next id, counting from 1, and a shared handle pointing back at it. The
 * destructor clears that handle, which is how outstanding Refs come to read as null. Destroy
 * requests go to the current world, and a null target is ignored.
 */
#include "engine/base/Object.h"

#include "engine/base/ObjectWorld.h"
#include "engine/base/Ref.h"

namespace uf {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), handle_(std::make_shared<ObjectHandle>()) { handle_->object = this; }

Object::~Object() { handle_->object = nullptr; }

void Object::Destroy(Object* target, float delay) {
    if (ObjectWorld* world = ObjectWorld::Current(); target && world) world->Destroy(target, delay);
}

void Object::DontDestroyOnLoad(Object* target) {
    if (ObjectWorld* world = ObjectWorld::Current(); target && world) world->DontDestroyOnLoad(target);
}

}  // namespace uf
