/*
 * Works out the colour a graphic is drawn with and where its rect lies on the screen. The colour
 * is multiplied by the tint of the selectable that claimed the graphic, and its alpha also by
 * rendererAlpha and the canvas groups. The EffectiveColor variants differ in how much of the group
 * state the caller already knows.
 */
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

const Selectable* Graphic::LiveTintSource() const {
    const Selectable* source = tintSource_.get();
    // A claim alone is not enough: a selectable that is switched off or has since moved to another
    // target graphic no longer tints this one.
    return source && source->isActiveAndEnabled() && source->TargetGraphic() == this ? source : nullptr;
}

Color Graphic::CurrentTint() const {
    const Selectable* source = LiveTintSource();
    return source ? source->CurrentTint() : Color::White();
}

Color Graphic::Tinted(const Color& color, const Color& tint, float rendererAlpha, float groupAlpha) {
    // Only alpha takes the two extra factors: 0.8 with tint alpha 0.5, rendererAlpha 1 and group
    // alpha 0.5 gives 0.2.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * rendererAlpha * groupAlpha};
}

Color Graphic::EffectiveColorWithGroupAlpha(float groupAlpha) const {
    return Tinted(color, CurrentTint(), rendererAlpha, groupAlpha);
}

Color Graphic::EffectiveColorUnder(const UiGroupState& groups) const {
    const Selectable* source = LiveTintSource();
    // A selectable on this object sits under the same groups; one elsewhere looks its own up.
    const Color tint = !source                            ? Color::White()
                       : source->gameObject() == gameObject() ? source->TintWhenGroupsAllow(groups.interactable)
                                                              : source->CurrentTint();
    return Tinted(color, tint, rendererAlpha, groups.alpha);
}

Color Graphic::EffectiveColor() const {
    // Climbs through the ancestors at each call, which the variants taking known group state
    // avoid.
    return EffectiveColorWithGroupAlpha(CanvasGroup::EffectiveFor(gameObject()).alpha);
}

}  // namespace uf
