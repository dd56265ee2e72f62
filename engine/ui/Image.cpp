/*
 * Resolves an image's sprite text to a picture id through the PictureLibrary and limits its fill
 * amount. Picture remembers its last lookup, so repeated calls with the same sprite and folder
 * skip the library, while CheckFields always resolves afresh and reports failures to the scene
 * reader.
 */
#include "engine/ui/Image.h"

#include "engine/assets/PictureLibrary.h"
#include "engine/assets/SceneFolder.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/UiMath.h"

namespace uf {

UF_REGISTER(Image, Graphic) {
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::type);  // "type" names the component in scene data
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("fillClockwise", &Image::fillClockwise);
    // Both operation names reach the same setter, so they go through its clamp, unlike the plain
    // field above.
    t.Method("fillAmount", &Image::SetFillAmount);
    t.Method("SetFillAmount", &Image::SetFillAmount);
}

void Image::SetFillAmount(float value) { fillAmount = UiMath::Clamp01(value, fillAmount); }

int Image::Picture(const std::string& folder, std::string& error, bool& named) const {
    named = false;
    if (found_.valid && found_.sprite == sprite && found_.folder == folder) {
        error = found_.error;
        return found_.id;
    }
    error.clear();
    const int id = PictureLibrary::Instance().ResolveSprite(sprite, folder, error, named);
    // A failure is remembered with its error only when named is false; a name still without its
    // file is stored as invalid, so the next call searches again.
    found_ = {sprite, folder, error, id, id != PictureLibrary::kNone || !named};
    return id;
}

// Scene data is read as written; the range holds from the first activation on.
void Image::Awake() { SetFillAmount(fillAmount); }

}  // namespace uf

namespace uf {

void Image::CheckFields(ReadContext& ctx) const {
    if (sprite.empty()) return;
    std::string error;
    bool named = false;
    if (PictureLibrary::Instance().ResolveSprite(sprite, SceneFolderOf(*this), error, named) != PictureLibrary::kNone ||
        named)
        return;
    // The scope must be open when the error is raised, so that the report points at the sprite
    // field.
    PointerScope scope(ctx, "sprite");
    ctx.Error(error);
}

}  // namespace uf
