#pragma once
#include <array>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace uf {

class GameObject;

// The bot's fingers on the touch screen. Every press is a real touch in the input state, so it
// goes through the same routing as a player's: a covered button gets nothing, the joystick and
// the look area read the finger as they read any other.
class BotFingers {
public:
    enum Finger { Joystick, Look, Fire, Tapper, kCount };
    static constexpr int kFirstFingerId = 70;  // clear of real fingers and scripted presses

    // A tap lasts one frame: the finger put down last frame comes up now.
    void BeginFrame();
    // Puts the finger down at `at`, or slides it there when it is already down.
    void Hold(Finger finger, glm::vec2 at);
    void Lift(Finger finger);
    void LiftAll();
    bool IsDown(Finger finger) const { return down_[finger].has_value(); }
    glm::vec2 Position(Finger finger) const { return down_[finger].value_or(glm::vec2(0.0f)); }

    // Taps the centre of a widget that shows; false when it is not there or already tapping.
    bool Tap(GameObject* widget);
    bool Tap(const std::string& path);
    bool Tapping() const { return tapLiftDue_; }

    // The centre of a widget's rectangle on the screen, when it shows.
    static std::optional<glm::vec2> CentreOf(const GameObject* widget);
    static GameObject* Widget(const std::string& path);

private:
    std::array<std::optional<glm::vec2>, kCount> down_{};
    bool tapLiftDue_ = false;
};

}  // namespace uf
