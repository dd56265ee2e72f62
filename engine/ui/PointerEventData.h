#pragma once
#include <glm/vec2.hpp>

namespace uf {

class GameObject;

// One pointer (finger, mouse or scripted press) as the widget handlers see it. The objects are
// valid for the duration of the call only.
struct PointerEventData {
    int pointerId = 0;         // finger id; 0 for the mouse; 1000 and up for scripted presses
    glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
    glm::vec2 delta{0.0f};     // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};
    GameObject* pointerPress = nullptr;     // the object that took the press (null once a drag took over)
    GameObject* rawPointerPress = nullptr;  // the widget that was hit at the press
    GameObject* pointerDrag = nullptr;      // the object that handles this pointer's drags
    GameObject* pointerEnter = nullptr;     // the widget under the pointer now
    bool dragging = false;
    bool eligibleForClick = false;
    // Drags start once the pointer has moved this far from the press; a handler may turn this
    // off in OnInitializePotentialDrag to follow the pointer at once (sliders, joysticks).
    bool useDragThreshold = true;
};

}  // namespace uf
