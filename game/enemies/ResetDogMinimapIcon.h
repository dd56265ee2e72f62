#pragma once
#include "engine/core/Behaviour.h"

namespace uf {

// Makes a zombie dog's minimap icon (the fifth child of the dog, which the minimap attaches)
// larger, 1.5 s after the dog first runs.
class ResetDogMinimapIcon : public Behaviour {
    UF_OBJECT(ResetDogMinimapIcon)
public:
    static constexpr int kIconChild = 4;

    void Start() override;
    void ResetIconSize();
};

}  // namespace uf
