/*
 * Keeps the current state of keys, named buttons, axes, touches and the mouse. Setters first Tell
 * the change, then apply it; getters read the result, some axes mixing in keys or the mouse.
 * BeginFrame must run before a frame's changes, since it clears the flags and deltas of the frame
 * before.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/input/InputBindings.h"

namespace uf {

namespace {

bool IsLifted(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Getters return latches by reference, so an unknown key or button needs a lasting object to refer
// to.
const ButtonLatch kReleased{};

}  // namespace

// A touch with a lift owed is already over for the setters, so the same finger id can begin a new
// touch in that frame.
bool InputState::TrackedTouch::live() const { return !IsLifted(touch.phase) && !liftOwed; }

// Values given to SetAxis are not cleared here; they last until they are set again.
void InputState::BeginFrame() {
    mouseDelta_ = glm::vec2(0.0f);
    scroll_ = 0.0f;
    for (auto& key : keys_) key.BeginFrame();
    for (auto& [name, button] : buttons_) button.BeginFrame();

    // Touches lifted last frame have had their frame; the rest start the frame standing still.
    std::erase_if(touches_, [](const TrackedTouch& t) { return IsLifted(t.touch.phase); });
    // Owed lifts land only after the removal above. In the other order a quick tap would be erased
    // before its Ended could be seen: it reads Began in one frame, Ended in the next, and is gone
    // in the third.
    for (auto& tracked : touches_) {
        tracked.touch.deltaPosition = glm::vec2(0.0f);
        tracked.frameStartPosition = tracked.touch.position;
        tracked.touch.phase = tracked.liftOwed.value_or(TouchPhase::Stationary);
        tracked.liftOwed.reset();
    }
}

// Only the key is told. Its buttons go through ApplyButton, which tells nothing, so one press is
// reported once and replaying the key works the buttons again.
void InputState::SetKey(KeyCode code, bool down) {
    Tell(ScriptKey{code, down});
    ApplyKey(code, down);
}

void InputState::ApplyKey(KeyCode code, bool down) {
    const auto index = static_cast<std::size_t>(code);
    if (code == KeyCode::None || index >= keys_.size()) return;
    // A release does not count as use, so letting go of a key after switching to another device
    // does not switch back.
    if (down) lastDevice_ = InputDevice::KeyboardMouse;
    keys_[index].Set(down);
    for (std::string_view button : InputBindings::ButtonsOfKey(code)) ApplyButton(button, down);
}

bool InputState::TouchBegin(int fingerId, glm::vec2 position) {
    // Refused before Tell, so a change that had no effect is not reported; the other touch setters
    // keep this rule too.
    if (LiveTouch(fingerId)) return false;
    Tell(ScriptTouch{ScriptTouch::Kind::Begin, fingerId, position});
    TrackedTouch tracked;
    tracked.touch = Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began};
    tracked.frameStartPosition = position;
    touches_.push_back(tracked);
    return true;
}

bool InputState::TouchMove(int fingerId, glm::vec2 position) {
    TrackedTouch* tracked = LiveTouch(fingerId);
    if (!tracked) return false;
    Tell(ScriptTouch{ScriptTouch::Kind::Move, fingerId, position});
    Touch& touch = tracked->touch;
    touch.position = position;
    // A new touch keeps Began and a zero delta for its whole first frame; movement in it shows
    // only in the position.
    if (touch.phase == TouchPhase::Began) return true;
    // Measured from the frame's start, not summed over moves: going from x 10 to 14 and back to 10
    // in one frame leaves zero, and the touch is Stationary again.
    touch.deltaPosition = position - tracked->frameStartPosition;
    const bool moved = touch.deltaPosition != glm::vec2(0.0f);
    touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    return true;
}

bool InputState::TouchEnd(int fingerId) { return Lift(fingerId, TouchPhase::Ended); }

bool InputState::TouchCancel(int fingerId) { return Lift(fingerId, TouchPhase::Canceled); }

bool InputState::Lift(int fingerId, TouchPhase phase) {
    TrackedTouch* tracked = LiveTouch(fingerId);
    if (!tracked) return false;
    Tell(ScriptTouch{phase == TouchPhase::Ended ? ScriptTouch::Kind::End : ScriptTouch::Kind::Cancel, fingerId});
    // A touch must be seen as Began for one frame, so a lift in that frame waits for the next.
    if (tracked->touch.phase == TouchPhase::Began) {
        tracked->liftOwed = phase;
    } else {
        tracked->touch.phase = phase;
    }
    return true;
}

void InputState::SetAxis(std::string_view name, float value) {
    // The check spares copying the name when nobody observes.
    if (observer_) Tell(ScriptAxis{std::string(name), value});
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

void InputState::SetButton(std::string_view name, bool down) {
    if (observer_) Tell(ScriptButton{std::string(name), down});
    ApplyButton(name, down);
}

void InputState::ApplyButton(std::string_view name, bool down) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), ButtonLatch{}).first;
    it->second.Set(down);
}

void InputState::SetMousePosition(glm::vec2 position) {
    Tell(ScriptMouseMove{position});
    mousePosition_ = position;
}

bool InputState::SetMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtonCount) return false;
    Tell(ScriptMouseButton{button, down});
    // Mouse buttons are stored as keys counted up from Mouse0, so those codes must be consecutive.
    // Button 0 thereby also works "Fire" through its binding.
    ApplyKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), down);
    return true;
}

bool InputState::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    Tell(ScriptScreen{width, height});
    screenWidth_ = width;
    screenHeight_ = height;
    return true;
}

float InputState::KeyAxis(KeyCode plus, KeyCode plusArrow, KeyCode minus, KeyCode minusArrow) const {
    const bool up = GetKey(plus) || GetKey(plusArrow);
    const bool down = GetKey(minus) || GetKey(minusArrow);
    // Opposite keys held together cancel to 0.
    return (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
}

float InputState::GetAxis(std::string_view name) const {
    const auto it = axes_.find(name);
    const float set = it == axes_.end() ? 0.0f : it->second;
    // Stick and keys add up, then are limited: 0.5 with D held is 1.5 and reads 1, with A held it
    // reads -0.5.
    if (name == "Horizontal")
        return std::clamp(set + KeyAxis(KeyCode::D, KeyCode::RightArrow, KeyCode::A, KeyCode::LeftArrow), -1.0f, 1.0f);
    if (name == "Vertical")
        return std::clamp(set + KeyAxis(KeyCode::W, KeyCode::UpArrow, KeyCode::S, KeyCode::DownArrow), -1.0f, 1.0f);
    if (name == "Mouse X") return set + mouseDelta_.x;
    if (name == "Mouse Y") return set + mouseDelta_.y;
    if (name == "Mouse ScrollWheel") return set + scroll_;
    // Any upward scroll counts as one whole step, so 3 and 0.2 both add 1; downward scroll does
    // the same for the previous weapon.
    if (name == "NextWeapon") return set + (scroll_ > 0.0f ? 1.0f : 0.0f);
    if (name == "PreviousWeapon") return set + (scroll_ < 0.0f ? 1.0f : 0.0f);
    return set;
}

Touch InputState::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) return Touch{};
    return touches_[static_cast<std::size_t>(index)].touch;
}

const ButtonLatch& InputState::Key(KeyCode code) const {
    const auto index = static_cast<std::size_t>(code);
    return index < keys_.size() ? keys_[index] : kReleased;
}

const ButtonLatch& InputState::Button(std::string_view name) const {
    const auto it = buttons_.find(name);
    return it == buttons_.end() ? kReleased : it->second;
}

const ButtonLatch& InputState::MouseButton(int button) const {
    if (button < 0 || button >= kMouseButtonCount) return kReleased;
    return Key(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

// A lifted touch and its successor can share a finger id within a frame, so the id alone is not
// enough. The pointer is into touches_: use it before touches are added or removed.
InputState::TrackedTouch* InputState::LiveTouch(int fingerId) {
    const auto it = std::find_if(touches_.begin(), touches_.end(), [fingerId](const TrackedTouch& t) {
        return t.touch.fingerId == fingerId && t.live();
    });
    return it == touches_.end() ? nullptr : &*it;
}

}  // namespace uf
