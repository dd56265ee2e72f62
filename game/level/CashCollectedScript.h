#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace uf {

class Text;

// The "+$" popup that grows by 50 per kill and punches its scale on each.
class CashCollectedScript : public Behaviour {
    UF_OBJECT(CashCollectedScript)
public:
    Ref<Text> KillCount;
    int Count = 0;
    glm::vec3 Pun{0.1f, 0.1f, 0.1f};

    void Start() override;
    void TweenOnKill();
    void ResetCashCount();
};

}  // namespace uf
