#pragma once
#include <optional>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/UiGroupState.h"
#include "engine/ui/UiRect.h"

namespace uf {

class RectTransform;
class Selectable;

// Something a canvas draws (an image or a label). A graphic with raycastTarget takes the
// pointers that land on its rect.
class Graphic : public Behaviour {
    UF_OBJECT(Graphic)
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplies the drawn alpha; a toggle sets it to 0 or 1 to show its check mark. Not scene
    // data: dumps show it.
    float rendererAlpha = 1.0f;

    RectTransform* rectTransform() const;
    std::optional<UiRect> ScreenRect() const;
    // The colour tint of the selectable that drives this graphic (white when none, or when that
    // selectable is switched off).
    Color CurrentTint() const;
    // What the renderer draws: color × tint, alpha also × rendererAlpha × the canvas groups above.
    Color EffectiveColor() const;
    Color EffectiveColorWithGroupAlpha(float groupAlpha) const;
    // The same given the canvas groups' state at this object (the draw walk knows it).
    Color EffectiveColorUnder(const UiGroupState& groups) const;

    // Made by the selectable whose targetGraphic this is; the last one to claim it wins.
    void SetTintSource(Selectable* source);

private:
    // The selectable tinting this graphic now, or null.
    const Selectable* LiveTintSource() const;
    static Color Tinted(const Color& color, const Color& tint, float rendererAlpha, float groupAlpha);

    Ref<Selectable> tintSource_;
};

}  // namespace uf
