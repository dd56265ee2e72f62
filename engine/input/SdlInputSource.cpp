/*
 * Translates SDL events into changes of the input state, with positions converted to drawable
 * pixels counted from the bottom left. Handle sorts events by type; SetSizes supplies the scale
 * those conversions need. The source remembers which keys, fingers and mouse touch it has begun,
 * so that each release finds its press and ReleaseAll can undo them together. Whether the cursor
 * is locked is asked of the state on each mouse event and decides between a moving position with
 * touch 0 and a plain motion delta.
 */
#include "engine/input/SdlInputSource.h"

#include <algorithm>

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

namespace uf {

namespace {

// Relies on KeyCode running in the same unbroken order as SDL's scancodes within a range: F5 is F1
// plus 4.
std::optional<KeyCode> Offset(KeyCode first, int index) {
    return static_cast<KeyCode>(static_cast<int>(first) + index);
}

}  // namespace

std::optional<KeyCode> SdlInputSource::KeyFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return Offset(KeyCode::A, s - SDL_SCANCODE_A);
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return Offset(KeyCode::Alpha1, s - SDL_SCANCODE_1);
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return Offset(KeyCode::F1, s - SDL_SCANCODE_F1);
    switch (s) {
        // SDL places 0 after 9, outside the range from 1 to 9 handled above.
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_DELETE: return KeyCode::Delete;
        case SDL_SCANCODE_INSERT: return KeyCode::Insert;
        case SDL_SCANCODE_HOME: return KeyCode::Home;
        case SDL_SCANCODE_END: return KeyCode::End;
        case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
        case SDL_SCANCODE_MINUS: return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
        case SDL_SCANCODE_COMMA: return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD: return KeyCode::Period;
        case SDL_SCANCODE_SLASH: return KeyCode::Slash;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        default: return std::nullopt;
    }
}

// The numbering differs from SDL's, where middle is 2 and right is 3. Extra buttons give nothing
// and are dropped by the caller.
std::optional<int> SdlInputSource::MouseButtonIndex(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

void SdlInputSource::SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize, InputState& state) {
    // A size of zero or less is ignored and the previous sizes stay, because the conversions
    // divide by the window size.
    if (windowSize.x <= 0 || windowSize.y <= 0 || drawableSize.x <= 0 || drawableSize.y <= 0) return;
    windowSize_ = windowSize;
    drawableSize_ = drawableSize;
    state.SetScreenSize(drawableSize.x, drawableSize.y);
}

// With a window of 800x600 and a drawable of 1600x1200 the scale is 2, so (100, 50) becomes (200,
// 1100); y is flipped since SDL counts it from the top.
glm::vec2 SdlInputSource::FromWindow(int x, int y) const {
    const glm::vec2 scale = drawableSize_ / windowSize_;
    return {static_cast<float>(x) * scale.x, drawableSize_.y - static_cast<float>(y) * scale.y};
}

// SDL gives fingers as fractions of the window; clamping keeps a slightly outside touch on the
// screen. On 1000x2000 pixels, (0.25, 0.25) becomes (250, 1500).
glm::vec2 SdlInputSource::FromFinger(float x, float y) const {
    return {std::clamp(x, 0.0f, 1.0f) * drawableSize_.x, (1.0f - std::clamp(y, 0.0f, 1.0f)) * drawableSize_.y};
}

// Ends because the map is finite: with ids 1 and 3 taken it returns 2. Id 0 is left to the mouse.
int SdlInputSource::FreeFingerId() const {
    for (int id = kMouseTouchId + 1;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) return id;
}

void SdlInputSource::Handle(const SDL_Event& e, InputState& state) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(e.key, state); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: MouseButton(e.button, state); break;
        case SDL_MOUSEMOTION: MouseMotion(e.motion, state); break;
        case SDL_MOUSEWHEEL: Wheel(e.wheel, state); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: Finger(e.tfinger, state); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll(state);
            break;
        default: break;
    }
}

void SdlInputSource::Key(const SDL_KeyboardEvent& e, InputState& state) {
    // Auto-repeat is not a new press.
    if (e.repeat) return;
    const std::optional<KeyCode> code = KeyFromScancode(e.keysym.scancode);
    if (!code) return;
    const bool down = e.type == SDL_KEYDOWN;
    state.NoteDevice(InputDevice::KeyboardMouse);
    state.SetKey(*code, down);
    // Removing the key first keeps it in the list at most once, even if two presses arrive without
    // a release between them.
    std::erase(heldKeys_, *code);
    if (down) heldKeys_.push_back(*code);
}

void SdlInputSource::MouseButton(const SDL_MouseButtonEvent& e, InputState& state) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    const std::optional<int> button = MouseButtonIndex(e.button);
    if (!button) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    const glm::vec2 at = FromWindow(e.x, e.y);
    state.NoteDevice(InputDevice::KeyboardMouse);
    // While locked, the position stays where it was; motion is reported as a delta instead.
    if (!state.cursorLocked()) state.SetMousePosition(at);
    state.SetMouseButton(*button, down);
    // A press under a locked cursor starts no touch, but a release goes on, so a touch begun
    // before the lock still ends.
    if (*button != 0 || (down && state.cursorLocked())) return;
    // Keeps the state's answer, so a begin that was refused gets no moves and no end.
    if (down && !mouseTouch_) mouseTouch_ = state.TouchBegin(kMouseTouchId, at);
    else if (!down && mouseTouch_) {
        // Moved first, so that the touch ends where the button was let go.
        state.TouchMove(kMouseTouchId, at);
        state.TouchEnd(kMouseTouchId);
        mouseTouch_ = false;
    }
}

void SdlInputSource::MouseMotion(const SDL_MouseMotionEvent& e, InputState& state) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    if (state.cursorLocked()) {
        const glm::vec2 scale = drawableSize_ / windowSize_;
        // SDL's yrel grows downward, hence the minus sign: a yrel of 3 at scale 2 adds -6.
        state.AddMouseDelta({static_cast<float>(e.xrel) * scale.x, -static_cast<float>(e.yrel) * scale.y});
        if (e.xrel != 0 || e.yrel != 0) state.NoteDevice(InputDevice::KeyboardMouse);
        return;
    }
    const glm::vec2 at = FromWindow(e.x, e.y);
    state.SetMousePosition(at);
    if (mouseTouch_) state.TouchMove(kMouseTouchId, at);
}

void SdlInputSource::Wheel(const SDL_MouseWheelEvent& e, InputState& state) {
    if (e.which == SDL_TOUCH_MOUSEID) return;
    // SDL reports a flipped wheel with its sign reversed; negating restores the usual direction,
    // so a flipped -1 counts as 1.
    const int steps = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
    if (steps == 0) return;
    state.NoteDevice(InputDevice::KeyboardMouse);
    state.AddScroll(static_cast<float>(steps));
}

void SdlInputSource::Finger(const SDL_TouchFingerEvent& e, InputState& state) {
    if (e.touchId == SDL_MOUSE_TOUCHID) return;
    const glm::vec2 at = FromFinger(e.x, e.y);
    const auto known = fingers_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        if (known != fingers_.end()) return;  // already down: a repeated report
        state.NoteDevice(InputDevice::Touch);
        const int id = FreeFingerId();
        // The finger is remembered only if the state took the touch; otherwise its later motion
        // and release are dropped as unknown.
        if (state.TouchBegin(id, at)) fingers_[e.fingerId] = id;
        return;
    }
    if (known == fingers_.end()) return;  // a finger that went down before we were listening
    // Done for a release as well, so the touch reaches its last position before it ends.
    state.TouchMove(known->second, at);
    if (e.type == SDL_FINGERUP) {
        state.TouchEnd(known->second);
        fingers_.erase(known);
    }
}

// Touches are canceled here, not ended. With the maps cleared, a late motion or release of one of
// these fingers finds no entry and is ignored.
void SdlInputSource::ReleaseAll(InputState& state) {
    for (const KeyCode code : heldKeys_) state.SetKey(code, false);
    heldKeys_.clear();
    // Mouse buttons are not tracked by this class, so the state itself is asked which are down.
    for (int b = 0; b < InputState::kMouseButtonCount; ++b)
        if (state.GetMouseButton(b)) state.SetMouseButton(b, false);
    if (mouseTouch_) state.TouchCancel(kMouseTouchId);
    mouseTouch_ = false;
    for (const auto& [finger, id] : fingers_) state.TouchCancel(id);
    fingers_.clear();
}

}  // namespace uf
