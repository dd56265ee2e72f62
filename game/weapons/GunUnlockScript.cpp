/*
 * Awards a gun for certain levels and presents it on a panel. UnlockGun looks the selected level
 * up in the milestone table and hands a match to UnlockWeapon, which opens the panel, stores the
 * ownership and fills in picture and name. For a gun already owned it hides the panel's object
 * instead.
 */
#include "game/weapons/GunUnlockScript.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuControllerScript.h"
#include "game/progress/ProgressKeys.h"

namespace uf {

UF_REGISTER_RECORD(GunInfo) {
    t.Field("Name", &GunInfo::Name);
    t.Field("GunImage", &GunInfo::GunImage);
}

UF_REGISTER(GunUnlockScript, Behaviour) {
    t.Field("GunImage", &GunUnlockScript::GunImage);
    t.Field("GunNameText", &GunUnlockScript::GunNameText);
    t.Field("Guns", &GunUnlockScript::Guns);
    t.Method("UnlockGun", &GunUnlockScript::UnlockGun);
    t.Method("UnlockWeapon", &GunUnlockScript::UnlockWeapon);
}

// Matches the index exactly: 12 gives gun 3, while 13 gives 0, which UnlockGun takes as no award.
int GunUnlockScript::MilestoneGun(int levelIndex) {
    static constexpr int kMilestones[][2] = {{10, 2}, {12, 3}, {15, 4}, {18, 5},  {21, 6},
                                             {24, 7}, {28, 8}, {32, 9}, {35, 10}, {37, 11}};
    for (const auto& m : kMilestones)
        if (m[0] == levelIndex) return m[1];
    return 0;
}

void GunUnlockScript::UnlockGun() {
    if (const int gun = MilestoneGun(MainMenuControllerScript::SelectedLevel)) UnlockWeapon(gun);
}

void GunUnlockScript::UnlockWeapon(int WeaponID) {
    // Opened before ownership is known; the owned case below then deactivates the whole object.
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) {
        group->interactable = true;
        group->blocksRaycasts = true;
        group->alpha = 1.0f;
    }
    Debug::Log("Unlock WeaponID: " + std::to_string(WeaponID));
    const std::string key = ProgressKeys::Weapon(WeaponID);
    const int owned = PlayerPrefs::GetInt(key, 0);
    if (owned == 1) {
        Debug::Log("Already Unlocked");
        gameObject()->SetActive(false);
        return;
    }
    // A stored value other than 0 or 1 is left as it is, and the panel stays open with its content
    // unchanged.
    if (owned != 0) return;
    Debug::Log("Not Unlocked");
    PlayerPrefs::SetInt(key, 1);
    // Saved before the Guns entry is checked, so a missing entry costs the picture and the name
    // but not the gun.
    PlayerPrefs::Save();
    if (WeaponID < 1 || WeaponID > static_cast<int>(Guns.size())) {
        Debug::LogError("GunUnlockScript on '" + name() + "': no Guns entry for gun " + std::to_string(WeaponID));
        return;
    }
    // Gun numbers start at 1 and the list at 0, so gun 3 reads Guns[2]; the range check above
    // keeps the index valid.
    const GunInfo& info = Guns[WeaponID - 1];
    if (Image* picture = Required(GunImage, *this, "GunImage")) picture->sprite = info.GunImage;
    if (Text* label = Required(GunNameText, *this, "GunNameText")) label->text = info.Name;
}

}  // namespace uf
