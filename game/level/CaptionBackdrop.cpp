/*
 * Switches and resizes the Image on its own object to follow the text of a separate caption.
 * LateUpdate does this each frame, while the layout result is kept in measured_ together with the
 * text, font size and box it was made from. A change in one of those three makes the next frame
 * measure again.
 */
#include "game/level/CaptionBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Required.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace uf {

UF_REGISTER(CaptionBackdrop, Behaviour) {
    t.Field("Caption", &CaptionBackdrop::Caption);
    t.Field("Padding", &CaptionBackdrop::Padding);
}

void CaptionBackdrop::LateUpdate() {
    Image* strip = gameObject()->GetComponent<Image>();
    const Text* caption = Caption.get();
    if (!strip || !caption) {
        if (!reported_) {  // once, not every frame
            if (!caption) Required(Caption, *this, "Caption");
            else Required(strip, *this, "an Image on this object");
        }
        reported_ = true;
        return;
    }
    const bool shown = !caption->text.empty();
    strip->SetEnabled(shown);
    if (!shown) return;
    const RectTransform* captionRect = caption->rectTransform();
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (!captionRect || !own) return;
    // Measured again only when the caption changes (a caption stays up for seconds).
    if (caption->text != measuredText_ || caption->fontSize != measuredFontSize_ ||
        captionRect->sizeDelta != measuredBox_) {
        measuredText_ = caption->text;
        measuredFontSize_ = caption->fontSize;
        measuredBox_ = captionRect->sizeDelta;
        // The caption's whole box stands in when there is no default font to measure with.
        measured_ = captionRect->sizeDelta;
        if (const Font* font = Font::Default())
            measured_ = TextLayout::Measure(*font, caption->text, static_cast<float>(caption->fontSize),
                                            captionRect->sizeDelta.x);
    }
    // Padding counts on both sides: a measured 300 by 40 with the default 24 and 10 gives 348 by
    // 60.
    own->sizeDelta = measured_ + 2.0f * Padding;
}

}  // namespace uf
