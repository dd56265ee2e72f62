/*
 * Registers the record's fields with reflection, under the names by which they are looked up in
 * data.
 */
#include "game/player/ExtraEventsHelper.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(ExtraEventsHelper) {
    t.Field("Level", &ExtraEventsHelper::Level);
    t.Field("StartExtraEvent", &ExtraEventsHelper::StartExtraEvent);
    t.Field("EndExtraEvent", &ExtraEventsHelper::EndExtraEvent);
}

}  // namespace uf
