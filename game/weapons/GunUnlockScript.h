#pragma once
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/TypeMacros.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Image;
class Text;

// The name and picture of one gun, for the unlock panel.
struct GunInfo {
    UF_RECORD(GunInfo)
    std::string Name;
    std::string GunImage;
};

// The panel that gives a gun for free when certain levels are reached and shows which one.
// UnlockGun is bound in the scene (the level's completion).
class GunUnlockScript : public Behaviour {
    UF_OBJECT(GunUnlockScript)
public:
    Ref<Image> GunImage;
    Ref<Text> GunNameText;
    std::vector<GunInfo> Guns;  // entry n − 1 is gun number n

    void UnlockGun();
    void UnlockWeapon(int WeaponID);
    // The gun number a level index gives, 0 for none.
    static int MilestoneGun(int levelIndex);
};

}  // namespace uf
