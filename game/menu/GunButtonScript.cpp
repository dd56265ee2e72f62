/*
 * Forwards a press to the menu controller with the stored Count, so the gun shown does not depend
 * on the button's place in the list. If MMCS is unset, the press only logs an error.
 */
#include "game/menu/GunButtonScript.h"

#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/menu/MainMenuControllerScript.h"

namespace uf {

UF_REGISTER(GunButtonScript, Behaviour) {
    t.Field("MMCS", &GunButtonScript::MMCS);
    t.Field("Count", &GunButtonScript::Count);
    t.Field("GunImage", &GunButtonScript::GunImage);
    t.Method("OnClickGunSelect", &GunButtonScript::OnClickGunSelect);
}

void GunButtonScript::OnClickGunSelect() {
    if (MainMenuControllerScript* menu = Required(MMCS, *this, "MMCS")) menu->OnClickGunSelect(Count);
}

}  // namespace uf
