#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class GameObject;

// A rotating showcase: shows its pictures one at a time, the next every second of game time
// (so it holds still while the game is paused), for as long as it exists.
class KeepChanging : public Behaviour {
    UF_OBJECT(KeepChanging)
public:
    std::vector<Ref<GameObject>> Images;
    float waittime = 1.0f;  // seconds each picture stays
    int i = 0;              // the picture shown next

    void Start() override;
    Routine Cycle();

private:
    void HideAll();
};

}  // namespace uf
