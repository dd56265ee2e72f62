#pragma once
#include <glm/vec3.hpp>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

class btConeTwistConstraint;

namespace uf {

class Rigidbody;

// A ball-and-socket joint with limits, as a ragdoll's bones are held together: it ties the
// rigid body on its object to `connectedBody` at `anchor` (a point in this object's own space)
// so that this bone may swing up to `swingLimit` degrees away from where it was when the joint
// was made and twist up to `twistLimit` about the line from the socket. The two bodies do not
// collide with each other. It is made at the second physics step after it is switched on (when
// both bodies have their shapes) and undone when it is switched off or either body goes.
class CharacterJoint : public Behaviour {
    UF_OBJECT(CharacterJoint)
public:
    ~CharacterJoint() override;

    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    float swingLimit = 45.0f;
    float twistLimit = 30.0f;

    bool isConnected() const { return joint_ != nullptr; }

    void FixedUpdate() override;
    void OnDisable() override;

private:
    void Connect();
    void Disconnect();

    std::unique_ptr<btConeTwistConstraint> joint_;
    int stepsSeen_ = 0;
    bool warned_ = false;
};

}  // namespace uf
