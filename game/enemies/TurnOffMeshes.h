#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Hides the meshes of its object and everything below it (hit volumes and markers that only
// need their colliders), unless `ShowMeshes`.
class TurnOffMeshes : public Behaviour {
    UF_OBJECT(TurnOffMeshes)
public:
    bool ShowMeshes = false;

    void Start() override;
};

}  // namespace uf
