#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiLayout.h"

namespace uf {

UF_REGISTER(Graphic, Behaviour) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
    t.ReadOnly("rendererAlpha", &Graphic::rendererAlpha);
}

RectTransform* Graphic::rectTransform() const { return UiCast<RectTransform>(transform()); }

std::optional<UiRect> Graphic::ScreenRect() const {
    const auto frame = UiLayout::FrameOf(gameObject());
    return frame ? std::optional<UiRect>(frame->Screen()) : std::nullopt;
}

void Graphic::SetTintSource(Selectable* source) { tintSource_ = source; }

Color Graphic::CurrentTint() const {
    const Selectable* source = tintSource_.get();
    if (!source || !source->isActiveAndEnabled() || source->TargetGraphic() != this) return Color::White();
    return source->CurrentTint();
}

Color Graphic::EffectiveColorWithGroupAlpha(float groupAlpha) const {
    const Color tint = CurrentTint();
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * rendererAlpha * groupAlpha};
}

Color Graphic::EffectiveColor() const {
    return EffectiveColorWithGroupAlpha(CanvasGroup::EffectiveFor(gameObject()).alpha);
}

}  // namespace uf
