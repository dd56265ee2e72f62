/*
 * Keeps one inventory slot in step with the powerups manager. A tap sets isActive and asks the
 * manager to consume the slot's type; Update then polls the manager and, once that type is no
 * longer active, clears the flag and redraws the stock. Start has to find the manager first,
 * because the other methods reach it through the stored reference.
 */
#include "game/weapons/ItemIdentifier_Powerups.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/fps/PowerupsManager.h"

namespace uf {

UF_REGISTER(ItemIdentifier_Powerups, Behaviour) {
    t.Field("_PowerupType", &ItemIdentifier_Powerups::_PowerupType);
    t.Field("Icon", &ItemIdentifier_Powerups::Icon);
    t.Field("powerupsCountText", &ItemIdentifier_Powerups::powerupsCountText);
    t.ReadOnly("isActive", &ItemIdentifier_Powerups::isActive);
    t.Method("SetUI", &ItemIdentifier_Powerups::SetUI);
    t.Method("OnItemSelect", &ItemIdentifier_Powerups::OnItemSelect);
}

void ItemIdentifier_Powerups::Start() {
    _PowerupsManager = FindObjectOfType<PowerupsManager>();
    SetUI();
}

void ItemIdentifier_Powerups::SetUI() {
    PowerupsManager* manager = _PowerupsManager.get();
    const Powerup* p = manager ? manager->Find(_PowerupType) : nullptr;
    if (!p) return;
    // With no icon named for the powerup, the image keeps the picture it has.
    if (Image* icon = Icon.get(); icon && !p->icon.empty()) icon->sprite = p->icon;
    if (Text* label = powerupsCountText.get()) label->text = std::to_string(p->count);
}

void ItemIdentifier_Powerups::OnItemSelect() {
    // Set without waiting for an answer from the manager: if the powerup did not start, the next
    // Update finds it inactive and clears the flag.
    isActive = true;
    if (PowerupsManager* manager = _PowerupsManager.get()) manager->Consume(_PowerupType);
}

void ItemIdentifier_Powerups::Update() {
    const PowerupsManager* manager = _PowerupsManager.get();
    // A missing manager counts as finished, so the slot cannot stay greyed for want of one.
    if (isActive && (!manager || !manager->IsActive(_PowerupType))) {
        isActive = false;  // used up (a health kit at once, the others when their time is over)
        SetUI();
    }
    if (Button* button = button_.Get(*gameObject())) button->interactable = !isActive;
    if (CanvasGroup* group = group_.Get(*gameObject())) group->alpha = isActive ? 0.2f : 1.0f;
}

}  // namespace uf
