#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameObject;

// Copies of a template made up front and handed out by the pool's name (a gun's bullets): Take
// switches one on at a place, Return switches it off and keeps it for the next Take. An empty
// pool grows by one copy and says so once in the log.
class ObjectPool : public Behaviour {
    UF_OBJECT(ObjectPool)
public:
    std::string poolName;
    Ref<GameObject> template_;  // "template" in scene data
    int size = 20;

    static GameObject* Take(const std::string& name, const glm::vec3& position, const glm::quat& rotation);
    static void Return(const std::string& name, GameObject* object);
    static ObjectPool* Find(const std::string& name);
    int available() const { return static_cast<int>(free_.size()); }

    void Awake() override;
    void CheckFields(ReadContext& ctx) const override;

private:
    GameObject* MakeCopy();
    GameObject* TakeOne(const glm::vec3& position, const glm::quat& rotation);
    std::vector<Ref<GameObject>> free_;
    bool filled_ = false;
    bool grewReported_ = false;
};

}  // namespace uf
