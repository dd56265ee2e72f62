#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

struct Collision;

// A bullet that vanishes on its first physical contact.
class BulletHelperScript : public Behaviour {
    UF_OBJECT(BulletHelperScript)
public:
    void OnCollisionEnter(const Collision& collision) override;

private:
    bool spent_ = false;
};

}  // namespace uf
