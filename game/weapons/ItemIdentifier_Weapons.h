#pragma once
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"

namespace uf {

class Button;
class CanvasGroup;
class Image;
class WeaponHandler;

// A weapon slot of the on-screen inventory: a tap on the weapon in hand puts it away, a second
// tap draws it again, a tap on another slot switches to that weapon. Greyed and locked while
// the player reloads, changes weapons or throws. A slot whose weapon the player does not have
// is not shown.
class ItemIdentifier_Weapons : public Behaviour {
    UF_OBJECT(ItemIdentifier_Weapons)
public:
    std::int32_t Weapon_ID = 0;
    Ref<Image> Icon;
    Ref<WeaponHandler> _WeaponHandler;
    bool _isHolestered = false;

    void SetUI(const std::string& UIIcon);
    void OnItemSelect();

    void Start() override;
    void Update() override;

private:
    int CurrentId() const;

    CachedComponent<Button> button_;
    CachedComponent<CanvasGroup> group_;
};

}  // namespace uf
