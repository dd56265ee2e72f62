/*
 * Fills a list of switched-off copies in Awake, then lends them out and takes them back through
 * the static Take and Return, which look the pool up by name on each call. The free list is the
 * shared state: TakeOne pops from its end, so the copy returned last goes out first. Copies that
 * are out are not tracked, so one comes back only when its user calls Return.
 */
#include "kits/fps/ObjectPool.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/ObjectCloner.h"

namespace uf {

UF_REGISTER(ObjectPool, Behaviour) {
    t.Field("poolName", &ObjectPool::poolName);
    t.Field("template", &ObjectPool::template_);
    t.Field("size", &ObjectPool::size);
}

namespace {
constexpr int kMaxSize = 1000;
}

void ObjectPool::CheckFields(ReadContext& ctx) const {
    if (poolName.empty()) {
        PointerScope scope(ctx, "poolName");
        ctx.Error("a pool needs a name");
    }
    if (size < 0 || size > kMaxSize) {
        PointerScope scope(ctx, "size");
        ctx.Error("size must be 0.." + std::to_string(kMaxSize));
    }
}

// Searches the live pools on each call and takes the first match, so with two pools of one name
// the first found serves every request.
ObjectPool* ObjectPool::Find(const std::string& name) {
    for (ObjectPool* pool : FindObjectsOfType<ObjectPool>())
        if (pool->poolName == name) return pool;
    return nullptr;
}

GameObject* ObjectPool::MakeCopy() {
    const GameObject* model = template_.get();
    if (!model) return nullptr;
    GameObject* copy = ObjectCloner::Instantiate(*model);  // at the scene root: copies fly on their own
    // Stored copies are inactive, so they stay out of play until TakeOne switches them on.
    if (copy) copy->SetActive(false);
    return copy;
}

void ObjectPool::Awake() {
    if (filled_) return;
    // Set before the template check, so a second Awake neither fills the pool twice nor logs the
    // error again.
    filled_ = true;
    if (!template_) {
        Debug::LogError("ObjectPool '" + poolName + "': no template");
        return;
    }
    // CheckFields reports a bad size but does not change it, so it is clamped here: -5 makes no
    // copies, 5000 makes 1000.
    for (int i = 0; i < std::clamp(size, 0, kMaxSize); ++i)
        if (GameObject* copy = MakeCopy()) free_.emplace_back(copy);
}

GameObject* ObjectPool::TakeOne(const glm::vec3& position, const glm::quat& rotation) {
    GameObject* go = nullptr;
    // A pooled copy may have been destroyed meanwhile and its Ref then reads null; such entries
    // are dropped until a live one turns up or the list is empty.
    while (!go && !free_.empty()) {
        go = free_.back().get();
        free_.pop_back();
    }
    if (!go) {
        if (!grewReported_) {
            grewReported_ = true;
            Debug::LogWarning("ObjectPool '" + poolName + "' was empty: growing it");
        }
        go = MakeCopy();
        if (!go) return nullptr;
    }
    // Placed while still inactive, so whatever runs on activation already sees the new position
    // and rotation.
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    go->SetActive(true);
    return go;
}

GameObject* ObjectPool::Take(const std::string& name, const glm::vec3& position, const glm::quat& rotation) {
    ObjectPool* pool = Find(name);
    if (!pool) {
        Debug::LogError("ObjectPool: no pool named \"" + name + "\"");
        return nullptr;
    }
    return pool->TakeOne(position, rotation);
}

void ObjectPool::Return(const std::string& name, GameObject* object) {
    if (!object) return;
    ObjectPool* pool = Find(name);
    if (!pool) {
        Debug::LogError("ObjectPool: no pool named \"" + name + "\" to return '" + object->name + "' to");
        // With no pool to keep it, the object is destroyed rather than left active in the scene.
        Object::Destroy(object);
        return;
    }
    object->SetActive(false);
    // A second Return of the same object must not list it twice, or two Takes would hand out one
    // object to two users.
    if (std::none_of(pool->free_.begin(), pool->free_.end(),
                     [&](const Ref<GameObject>& r) { return r.get() == object; }))
        pool->free_.emplace_back(object);
}

}  // namespace uf
