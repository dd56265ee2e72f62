#pragma once

namespace uf {

class Object;

// Where an object's Destroy and DontDestroyOnLoad go: the running engine installs itself here
// while it lives, so the object model needs no knowledge of the engine above it.
class ObjectWorld {
public:
    virtual void Destroy(Object* target, float delay) = 0;
    virtual void DontDestroyOnLoad(Object* target) = 0;

    // Null when no engine runs; requests are then ignored.
    static ObjectWorld* Current();
    static void SetCurrent(ObjectWorld* world);

protected:
    ~ObjectWorld() = default;
};

}  // namespace uf
