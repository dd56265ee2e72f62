#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "game/level/Door.h"

namespace uf {

// Opens its doors whenever anything enters its trigger; every entry opens again.
class DoorManager : public Behaviour {
    UF_OBJECT(DoorManager)
public:
    Ref<Door> door1;
    Ref<Door> door2;

    void OnTriggerEnter(Collider* other) override;
};

}  // namespace uf
