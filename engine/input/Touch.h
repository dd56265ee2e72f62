#pragma once

#include <glm/glm.hpp>

namespace uf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as the game sees it this frame. Pixels, origin bottom-left;
// deltaPosition is the movement since the previous frame (zero in the frame the touch began).
struct Touch {
    int fingerId = -1;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace uf
