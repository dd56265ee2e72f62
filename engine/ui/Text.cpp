#include "engine/ui/Text.h"

#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(Text, Graphic) {
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
}

// Labels are dark grey unless told otherwise, as is conventional.
Text::Text() { color = Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f}; }

}  // namespace uf
