#pragma once
#include <glm/vec3.hpp>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Text;

// A kill popup: a label showing a count that punches its scale at each kill. The bonus level's
// "+" counter and the cash popup differ only in what the label says.
class KillPopup : public Behaviour {
    UF_OBJECT(KillPopup)
public:
    Ref<Text> KillCount;
    int Count = 0;
    glm::vec3 Pun{0.1f, 0.1f, 0.1f};

    void Start() override;
    void TweenOnKill();

protected:
    virtual std::string CountText() const = 0;
};

}  // namespace uf
