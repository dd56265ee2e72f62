#include "kits/adservice/AdPanelClose.h"

#include "engine/reflect/TypeBuilder.h"
#include "kits/adservice/AdService.h"

namespace uf {

UF_REGISTER(AdPanelClose, Behaviour) { t.Method("Close", &AdPanelClose::Close); }

void AdPanelClose::OnPointerClick(const PointerEventData&) { Close(); }

// The network reports "closed" (and, closed early, no "finished") on its next delivery.
void AdPanelClose::Close() { AdService::CloseShownAd(); }

}  // namespace uf
