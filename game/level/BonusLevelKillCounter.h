#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace uf {

class Text;

// The bonus level's "+" kill popup, punching its scale on each kill.
class BonusLevelKillCounter : public Behaviour {
    UF_OBJECT(BonusLevelKillCounter)
public:
    Ref<Text> KillCount;
    int Count = 0;
    glm::vec3 Pun{0.1f, 0.1f, 0.1f};

    void Start() override;
    void TweenOnKill();
};

}  // namespace uf
