#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CachedComponent.h"
#include "kits/fps/PowerupType.h"

namespace uf {

class Button;
class CanvasGroup;
class Image;
class PowerupsManager;
class Text;

// A powerup slot of the on-screen inventory: its icon and stock; a tap uses one. The slot stays
// greyed while the powerup works, and shows the new stock when it is over.
class ItemIdentifier_Powerups : public Behaviour {
    UF_OBJECT(ItemIdentifier_Powerups)
public:
    PowerupType _PowerupType = PowerupType::Healthkit;
    Ref<Image> Icon;
    Ref<Text> powerupsCountText;
    Ref<PowerupsManager> _PowerupsManager;
    bool isActive = false;

    void SetUI();
    void OnItemSelect();

    void Start() override;
    void Update() override;

private:
    CachedComponent<Button> button_;
    CachedComponent<CanvasGroup> group_;
};

}  // namespace uf
