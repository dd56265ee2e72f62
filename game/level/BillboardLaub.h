#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Transform;

// Keeps its object facing the main camera while turning only about the vertical axis.
class BillboardLaub : public Behaviour {
    UF_OBJECT(BillboardLaub)
public:
    Ref<Transform> mainCamTransform;
    Ref<Transform> cachedTransform;

    void Start() override;
    void Update() override;
};

}  // namespace uf
