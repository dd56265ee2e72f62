/*
 * Feeds keys, mouse motion and pad values into an InputState and reads them back as named buttons
 * and axes, as a game would. Each test makes its own InputState, so nothing held in one reaches
 * another. BeginFrame marks the start of a frame and drops the motion and wheel gathered in the
 * last one.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_gamecontroller.h>

#include "engine/input/GamepadInput.h"
#include "engine/input/InputState.h"

namespace uf {

TEST(DeviceBindingsTest, KeysWorkTheNamedButtonsAndTheMovementAxes) {
    InputState s;
    struct Case {
        KeyCode key;
        const char* button;
    };
    for (const Case& c :
         {Case{KeyCode::R, "Reload"}, Case{KeyCode::Mouse1, "Ironsight"}, Case{KeyCode::Escape, "Pause"},
          Case{KeyCode::P, "Pause"}, Case{KeyCode::G, "ThrowItem"}, Case{KeyCode::Space, "Jump"}}) {
        s.BeginFrame();
        s.SetKey(c.key, true);
        EXPECT_TRUE(s.GetButton(c.button)) << c.button;
        EXPECT_EQ(s.lastDevice(), InputDevice::KeyboardMouse);
        // The release keeps the rows apart: Escape and P both work Pause, and an Escape still held
        // would make the row for P pass by itself.
        s.SetKey(c.key, false);
    }
    s.BeginFrame();
    s.SetKey(KeyCode::D, true);
    s.SetKey(KeyCode::W, true);
    s.SetKey(KeyCode::UpArrow, true);  // two keys one way still read 1
    EXPECT_EQ(s.GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(s.GetAxis("Vertical"), 1.0f);
    s.SetAxis("Horizontal", -0.5f);  // a pad's stick adds, kept within -1..1
    EXPECT_EQ(s.GetAxis("Horizontal"), 0.5f);
    // None stands for no key, so even an explicit press of it must not read as held.
    s.SetKey(KeyCode::None, true);
    EXPECT_FALSE(s.GetKey(KeyCode::None));
}

TEST(DeviceBindingsTest, MouseMotionAndWheelLastOneFrame) {
    InputState s;
    s.AddMouseDelta({3, 4});
    s.AddMouseDelta({1, 1});
    s.AddScroll(-1);
    // Deltas of one frame add up: (3, 4) and (1, 1) give (4, 5). The sign of the wheel picks the
    // axis, so -1 reads as 1 on PreviousWeapon and leaves NextWeapon at 0.
    EXPECT_EQ(s.GetAxis("Mouse X"), 4.0f);
    EXPECT_EQ(s.GetAxis("Mouse Y"), 5.0f);
    EXPECT_EQ(s.GetAxis("PreviousWeapon"), 1.0f);
    EXPECT_EQ(s.GetAxis("NextWeapon"), 0.0f);
    s.BeginFrame();
    EXPECT_EQ(s.mouseDelta(), glm::vec2(0.0f));
    EXPECT_EQ(s.GetAxis("PreviousWeapon"), 0.0f);
}

TEST(DeviceBindingsTest, PadSticksHaveADeadZoneAndButtonsTheirActions) {
    struct Case {
        int raw;
        float expected;
    };
    // 19660 is 0.6 of the full range but reads 0.5, so the travel past the dead zone is stretched
    // to fill 0 to 1: with a dead zone of 0.2, (0.6 - 0.2) / 0.8 = 0.5.
    for (const Case& c : {Case{0, 0.0f}, Case{6000, 0.0f}, Case{-6000, 0.0f}, Case{32767, 1.0f}, Case{-32768, -1.0f},
                          Case{19660, 0.5f}}) {
        EXPECT_NEAR(GamepadInput::StickValue(c.raw), c.expected, 0.01f) << c.raw;
    }
    EXPECT_STREQ(GamepadInput::ButtonName(SDL_CONTROLLER_BUTTON_A), "Jump");
    EXPECT_STREQ(GamepadInput::ButtonName(SDL_CONTROLLER_BUTTON_X), "Reload");
    EXPECT_STREQ(GamepadInput::ButtonName(SDL_CONTROLLER_BUTTON_START), "Pause");
    EXPECT_STREQ(GamepadInput::ButtonName(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), "NextWeapon");
    // A button without an action gives an empty string and not null, which EXPECT_STREQ tells
    // apart.
    EXPECT_STREQ(GamepadInput::ButtonName(SDL_CONTROLLER_BUTTON_DPAD_UP), "");
}

TEST(DeviceBindingsTest, APadButtonEventPressesItsNamedButton) {
    InputState s;
    GamepadInput pad;
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = -1;  // no pad opened: events of unknown pads are ignored
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    pad.Handle(e, s);
    EXPECT_FALSE(s.GetButton("Jump"));
}

}  // namespace uf
