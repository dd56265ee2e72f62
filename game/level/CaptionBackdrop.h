#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"

namespace uf {

class Text;

// The dark strip behind a caption, so a cutscene's words read over a bright sky or a
// fire: shown only while the caption says something, and sized to its lines (wrapped at the
// caption's own width) with `Padding` around them. Sits on an object drawn before the caption,
// with the same anchors and position.
class CaptionBackdrop : public Behaviour {
    UF_OBJECT(CaptionBackdrop)
public:
    Ref<Text> Caption;
    glm::vec2 Padding{24.0f, 10.0f};

    void LateUpdate() override;

private:
    bool reported_ = false;
    std::string measuredText_;
    int measuredFontSize_ = -1;
    glm::vec2 measuredBox_{-1.0f};
    glm::vec2 measured_{0.0f};
};

}  // namespace uf
