#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/ButtonLatch.h"
#include "engine/input/InputDevice.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptEvent.h"
#include "engine/input/Touch.h"

namespace uf {

// What the game reads each frame: keys, mouse, named buttons and axes, touches, screen size.
//
// Frame protocol: the frame loop calls BeginFrame(), then the input sources call the raw setters,
// then the game reads. Nothing is needed at the end of the frame.
//
// Short presses are never lost. A key, mouse button or named button pressed and released in one
// frame reads held and down in that frame and up in the next. A touch that begins and ends in one
// frame reads Began in that frame, Ended in the next (with zero delta), and is gone in the one
// after. Any touch reads Ended (or Canceled) for exactly one frame, then disappears.
//
// Touches keep the order in which they began. Moves within a frame add up: deltaPosition is the
// position now minus the position at the start of the frame, and the phase is Moved when that is
// not zero. A touch that began this frame stays Began (zero delta) even if moved; its position
// follows the moves. A finger that ended may begin again at once: the new touch is listed after
// the ended one, which still gets its Ended frame.
class InputState {
public:
    static constexpr int kDefaultScreenWidth = 1280;
    static constexpr int kDefaultScreenHeight = 720;
    static constexpr int kMouseButtonCount = 3;

    void BeginFrame();

    // Raw setters, for input sources. A key also works the named buttons bound to it
    // (InputBindings), and pressing one makes the keyboard and mouse the last device. The touch setters return false,
    // changing nothing, when the finger is already down (TouchBegin) or not down (the others).
    void SetKey(KeyCode code, bool down);
    bool TouchBegin(int fingerId, glm::vec2 position);
    bool TouchMove(int fingerId, glm::vec2 position);
    bool TouchEnd(int fingerId);
    bool TouchCancel(int fingerId);
    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, bool down);
    void SetMousePosition(glm::vec2 position);
    bool SetMouseButton(int button, bool down);  // false for a button outside 0..2
    bool SetScreenSize(int width, int height);   // false, changing nothing, unless both > 0
    // Relative mouse motion and wheel steps of this frame (pixels, +y up; steps, + away from the
    // player); both add up within a frame and start again at zero with the next.
    void AddMouseDelta(glm::vec2 delta) {
        Tell(ScriptMouseDelta{delta});
        mouseDelta_ += delta;
    }
    void AddScroll(float steps) {
        Tell(ScriptMouseWheel{steps});
        scroll_ += steps;
    }
    void NoteDevice(InputDevice device) {
        Tell(ScriptDevice{device});
        lastDevice_ = device;
    }

    // Told every raw change above, in the order the sources make them (a recording of the run).
    using Observer = std::function<void(const ScriptAction&)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // Run settings, kept across frames. The cursor lock is what the game asks for (the window
    // captures the mouse while it is set); touch forcing keeps the touch controls on whatever
    // the last device; dev keys are the level's development shortcuts.
    void SetCursorLocked(bool locked) { cursorLocked_ = locked; }
    void SetTouchForced(bool forced) { touchForced_ = forced; }
    void SetDevKeys(bool on) { devKeys_ = on; }

    // Reads, for the game. Unknown names read as released / 0.
    bool GetKey(KeyCode code) const { return Key(code).held(); }
    bool GetKeyDown(KeyCode code) const { return Key(code).wentDown(); }
    bool GetKeyUp(KeyCode code) const { return Key(code).wentUp(); }
    // Axes set by a source, plus what the keyboard and mouse give the conventional ones:
    // "Horizontal" (D/A, arrows), "Vertical" (W/S, arrows), "Mouse X"/"Mouse Y" (this frame's
    // motion), "Mouse ScrollWheel" (wheel steps), "NextWeapon"/"PreviousWeapon" (1 in a frame the wheel
    // turned away from / towards the player); the movement axes are kept inside -1..1.
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const { return Button(name).held(); }
    bool GetButtonDown(std::string_view name) const { return Button(name).wentDown(); }
    bool GetButtonUp(std::string_view name) const { return Button(name).wentUp(); }
    bool GetMouseButton(int button) const { return MouseButton(button).held(); }
    bool GetMouseButtonDown(int button) const { return MouseButton(button).wentDown(); }
    bool GetMouseButtonUp(int button) const { return MouseButton(button).wentUp(); }
    glm::vec2 mousePosition() const { return mousePosition_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch GetTouch(int index) const;  // a default Touch (fingerId -1, Canceled) when out of range
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    glm::vec2 mouseDelta() const { return mouseDelta_; }
    float scroll() const { return scroll_; }
    InputDevice lastDevice() const { return lastDevice_; }
    // The touch controls are in use: the last input was a touch, or touch is forced.
    bool touchMode() const { return touchForced_ || lastDevice_ == InputDevice::Touch; }
    bool cursorLocked() const { return cursorLocked_; }
    bool devKeys() const { return devKeys_; }

private:
    struct TrackedTouch {
        Touch touch;
        glm::vec2 frameStartPosition{0.0f};
        std::optional<TouchPhase> liftOwed;  // lifted in the frame it began: lands next frame
        bool live() const;                   // still on the screen, so moves and ends apply to it
    };

    // The changes themselves, untold (a key works its bound buttons through these).
    void ApplyKey(KeyCode code, bool down);
    void ApplyButton(std::string_view name, bool down);
    void Tell(const ScriptAction& change) const {
        if (observer_) observer_(change);
    }
    const ButtonLatch& Key(KeyCode code) const;
    float KeyAxis(KeyCode plus, KeyCode plusArrow, KeyCode minus, KeyCode minusArrow) const;
    const ButtonLatch& Button(std::string_view name) const;
    const ButtonLatch& MouseButton(int button) const;
    TrackedTouch* LiveTouch(int fingerId);
    bool Lift(int fingerId, TouchPhase phase);

    std::array<ButtonLatch, kKeyCodeCount> keys_{};
    std::map<std::string, ButtonLatch, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<TrackedTouch> touches_;
    glm::vec2 mousePosition_{0.0f};
    int screenWidth_ = kDefaultScreenWidth;
    int screenHeight_ = kDefaultScreenHeight;
    glm::vec2 mouseDelta_{0.0f};
    float scroll_ = 0.0f;
    // A run without a window plays as the phone does, with the development keys on.
    InputDevice lastDevice_ = InputDevice::Touch;
    bool cursorLocked_ = false;
    bool touchForced_ = false;
    bool devKeys_ = true;
    Observer observer_;
};

}  // namespace uf
