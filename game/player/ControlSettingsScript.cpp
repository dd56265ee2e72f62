/*
 * Hands Start to ControlSettings::ApplyAll, which does all the work; nothing is kept here.
 */
#include "game/player/ControlSettingsScript.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/player/ControlSettings.h"

namespace uf {

UF_REGISTER(ControlSettingsScript, Behaviour) {}

void ControlSettingsScript::Start() { ControlSettings::ApplyAll(); }

}  // namespace uf
