#pragma once
#include "engine/base/Color.h"
#include "engine/ui/UiRect.h"

namespace uf {

class Canvas;
class Graphic;

// What a graphic is, found once when the widget tree is gathered, so that drawing it needs no
// type search.
enum class UiGraphicKind { Image, Text, Other };

// One graphic as the renderer draws it this frame, in draw order (later on top).
struct UiDrawItem {
    Graphic* graphic = nullptr;  // an Image or a Text
    Canvas* canvas = nullptr;    // the root canvas it belongs to
    UiRect rect;                 // screen pixels
    Color color;                 // colour × tint; alpha also × renderer alpha × canvas groups
    float scale = 1.0f;          // screen pixels per canvas unit along y (for font sizes)
    bool raycastable = false;    // takes pointers: raycastTarget and no group above blocks
    UiGraphicKind kind = UiGraphicKind::Other;
};

}  // namespace uf
