#include "kits/fps/ViewModel.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

namespace uf {

void ViewModel::PlayClip(const GameObject& weapon, const std::string& clip, const Animation* played) {
    for (Animation* motion : weapon.GetComponentsInChildren<Animation>())
        if (motion != played && motion->GetClip(clip)) motion->Play(clip);
}

}  // namespace uf
