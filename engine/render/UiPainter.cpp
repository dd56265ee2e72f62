#include "engine/render/UiPainter.h"

#include <set>

#include "engine/assets/PictureLibrary.h"
#include "engine/assets/SceneFolder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace uf {

namespace {

glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }
PixelRect Pixels(const UiRect& r) { return {r.min, r.max}; }

PaintFill FillOf(const uf::Image& image) {
    if (image.type != ImageType::Filled) return PaintFill::Whole;
    switch (image.fillMethod) {
        case FillMethod::Horizontal: return PaintFill::Horizontal;
        case FillMethod::Vertical: return PaintFill::Vertical;
        case FillMethod::Radial90: return PaintFill::Radial90;
        case FillMethod::Radial180: return PaintFill::Radial180;
        case FillMethod::Radial360: return PaintFill::Radial360;
        case FillMethod::Ellipse: return PaintFill::Ellipse;
    }
    return PaintFill::Whole;
}

TextAlign AlignOf(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    static constexpr HorizontalAlign kH[] = {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right};
    static constexpr VerticalAlign kV[] = {VerticalAlign::Top, VerticalAlign::Middle, VerticalAlign::Bottom};
    return {kH[i % 3], kV[(i / 3) % 3]};
}

// The sprite's picture, or -1 for a plain rect; a picture file that cannot be drawn is reported
// once (a picture name without its file yet is just a plain rect).
int PictureOf(const uf::Image& image, const std::string& folder) {
    if (image.sprite.empty()) return -1;
    std::string error;
    bool named = false;
    const int id = image.Picture(folder, error, named);
    static std::set<std::string> reported;
    if (id == PictureLibrary::kNone && !named && reported.insert(error).second)
        Debug::LogError("Image on " + Engine::PathOf(image.gameObject()) + ": " + error);
    return id;
}

// The renderer does not know the UI layer; this installs the bridge between them.
[[maybe_unused]] const bool installed = (RenderSystem::SetDefaultUiSource(&UiPainter::Paint), true);

}  // namespace

void UiPainter::Paint(UiPaintList& out, glm::ivec2) {
    const UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    // The folder sprites are found from is the scene's; made once per scene, not per image.
    const Scene* folderScene = nullptr;
    bool haveFolder = false;
    std::string folder;
    for (const UiDrawItem& item : ui->DrawList()) {
        if (item.kind == UiGraphicKind::Image) {
            const auto& image = static_cast<const uf::Image&>(*item.graphic);
            if (!image.sprite.empty() && (!haveFolder || image.gameObject()->scene() != folderScene)) {
                folderScene = image.gameObject()->scene();
                folder = SceneFolderOf(image);
                haveFolder = true;
            }
            out.Add(PaintQuad{Pixels(item.rect), Rgba(item.color), FillOf(image), image.fillAmount, image.fillOrigin,
                              image.fillClockwise, PictureOf(image, folder)});
        } else if (item.kind == UiGraphicKind::Text) {
            const auto& text = static_cast<const Text&>(*item.graphic);
            out.Add(PaintText{Pixels(item.rect), text.text, static_cast<float>(text.fontSize) * item.scale,
                              Rgba(item.color), AlignOf(text.alignment), true});
        }
    }
}

}  // namespace uf
