#pragma once
#include <string>

#include "engine/reflect/Codecs.h"
#include "engine/ui/Graphic.h"

namespace uf {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

UF_ENUM(TextAnchor, {"UpperLeft", (int)TextAnchor::UpperLeft}, {"UpperCenter", (int)TextAnchor::UpperCenter},
        {"UpperRight", (int)TextAnchor::UpperRight}, {"MiddleLeft", (int)TextAnchor::MiddleLeft},
        {"MiddleCenter", (int)TextAnchor::MiddleCenter}, {"MiddleRight", (int)TextAnchor::MiddleRight},
        {"LowerLeft", (int)TextAnchor::LowerLeft}, {"LowerCenter", (int)TextAnchor::LowerCenter},
        {"LowerRight", (int)TextAnchor::LowerRight});

// A label drawn inside the widget's rect, placed by alignment. Like any graphic it takes
// pointers unless raycastTarget is false; a label inside a button passes its presses up to it.
class Text : public Graphic {
    UF_OBJECT(Text)
public:
    Text();

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace uf
