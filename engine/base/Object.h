#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/TypeMacros.h"

namespace uf {

struct ObjectHandle;
class TypeInfo;

// Base of everything that lives in a scene: game objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetTypeInfo() const = 0;

    std::uint64_t GetInstanceID() const { return instanceId_; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
    // True once Destroy was asked for; the object stays usable until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    // Destroys a game object (with its children) or a component at the end of this frame, or
    // after `delay` seconds of game time.
    static void Destroy(Object* target, float delay = 0.0f);
    // Keeps a root game object (or a component's object) across scene loads.
    static void DontDestroyOnLoad(Object* target);

private:
    friend class Engine;
    std::uint64_t instanceId_;
    std::shared_ptr<ObjectHandle> handle_;
    bool destroyPending_ = false;
};

}  // namespace uf
