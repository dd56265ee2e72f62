#pragma once
#include <SDL2/SDL_events.h>

#include "engine/input/InputState.h"

struct _SDL_GameController;

namespace uf {

// An SDL2 game controller as the player's controls read it: the left stick is the movement axes
// ("Horizontal", "Vertical"), the right stick the look axes ("Look X", "Look Y", -1..1, +y up),
// the right trigger "Fire", the left trigger "Ironsight", A "Jump", B "Crouch", X "Reload",
// Y "ThrowItem", the bumpers "PreviousWeapon" / "NextWeapon", Start "Pause", Back "Inventory",
// the left stick's click "Run". Sticks have a dead zone, so a resting pad reads zero. The first
// controller plugged in is used; another takes over when it is removed.
class GamepadInput {
public:
    static constexpr float kDeadZone = 0.2f;
    static constexpr float kTriggerPressed = 0.5f;

    GamepadInput() = default;
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Handles controller events; anything else is ignored.
    void Handle(const SDL_Event& event, InputState& state);
    // Writes the sticks into the axes; once per frame, after the events.
    void WriteAxes(InputState& state) const;

    // A stick value (SDL's -32768..32767) as -1..1 with the dead zone taken out.
    static float StickValue(int raw);
    // The button name an SDL controller button works, or empty.
    static const char* ButtonName(int sdlButton);

private:
    void Open(int deviceIndex);
    void Close();
    void Trigger(bool right, float value, InputState& state);

    _SDL_GameController* pad_ = nullptr;
    int padId_ = -1;
    bool fireHeld_ = false;
    bool aimHeld_ = false;
};

}  // namespace uf
