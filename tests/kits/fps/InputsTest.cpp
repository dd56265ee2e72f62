/*
 * Checks how keys, buttons, the wheel, the joystick and touches become the flags and vectors of
 * FPSInputs. Some tests build a bare FPSInputs and call HandleInputs by hand, so they decide
 * exactly when a frame begins; others work through the scene's on-screen button and touch camera.
 * Input::State() is shared by all of them, so cases that press something new reset it first.
 */
#include <cmath>

#include "kits/fps/FPSButton.h"
#include "kits/fps/FPSInputs.h"
#include "kits/fps/FPSJoystick.h"
#include "kits/fps/TouchCameraInput.h"
#include "tests/kits/fps/PlayerFixture.h"

namespace uf {

class InputsTest : public PlayerFixture {};

TEST_F(InputsTest, MobileMovementComesFromTheJoystickAndIsNeverLongerThanOne) {
    Load();
    Frames(1);
    struct Case {
        glm::vec3 stick;
        glm::vec2 expected;
    };
    const float h = 1.0f / std::sqrt(2.0f);
    // The stick's z becomes the vector's y. Only a vector longer than one is shortened: (1, 0, 1)
    // has length 1.414 and comes out as 0.707 on both axes, while the half push stays 0.5 and is
    // not stretched to full speed.
    for (const Case& c : {Case{{0, 0, 0.5f}, {0, 0.5f}}, Case{{1, 0, 1}, {h, h}}, Case{{1, 0, 0}, {1, 0}}}) {
        FPSInputs in;
        in.usingMobileInputs = true;
        // Set right before HandleInputs with no frame between, so nothing in the scene can
        // overwrite the stick.
        FPSJoystick::Instance->inputVector = c.stick;
        in.HandleInputs();
        EXPECT_NEAR(in.inputVector.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(in.inputVector.y, c.expected.y, 1e-6f);
    }
}

TEST_F(InputsTest, MobileModeLeavesEveryActionFlagToTheButtons) {
    Load();
    Frame([](InputState& s) {
        s.SetKey(KeyCode::Mouse0, true);
        s.SetButton("Reload", true);
    });
    FPSInputs in;
    in.usingMobileInputs = true;
    // Set by hand, as an on-screen button would do it. HandleInputs must leave it standing, and
    // must not raise shootInput although Mouse0 is down.
    in.reloadInput = true;
    in.HandleInputs();
    EXPECT_FALSE(in.shootInput);
    EXPECT_TRUE(in.reloadInput);
}

TEST_F(InputsTest, DesktopPollsEachActionFromItsButtonElseItsKey) {
    Load();
    struct Case {
        const char* what;
        std::function<void(InputState&)> press;
        // A pointer to member, so one loop can check a different flag for each row.
        bool FPSInputs::*flag;
    };
    const Case cases[] = {
        {"shoot key", [](InputState& s) { s.SetKey(KeyCode::Mouse0, true); }, &FPSInputs::shootInput},
        {"aim button", [](InputState& s) { s.SetButton("Ironsight", true); }, &FPSInputs::ironsightInput},
        {"reload key R", [](InputState& s) { s.SetKey(KeyCode::R, true); }, &FPSInputs::reloadInput},
        {"grenade G", [](InputState& s) { s.SetKey(KeyCode::G, true); }, &FPSInputs::throwItemInput},
        {"pause Esc", [](InputState& s) { s.SetKey(KeyCode::Escape, true); }, &FPSInputs::pauseInput},
        {"zoom in key", [](InputState& s) { s.SetKey(KeyCode::KeypadPlus, true); }, &FPSInputs::zoomInInput},
        {"wheel up: next", [](InputState& s) { s.AddScroll(1); }, &FPSInputs::nextWeaponInput},
        {"wheel down: previous", [](InputState& s) { s.AddScroll(-1); }, &FPSInputs::previousWeaponInput},
    };
    for (const Case& c : cases) {
        // Drops what the row before pressed; otherwise its key would still be down for this one.
        Input::Reset();
        FPSInputs in;
        c.press(Input::State());
        in.HandleInputs();
        EXPECT_TRUE(in.*c.flag) << c.what;
        Input::State().BeginFrame();
        in.HandleInputs();
        // A key or button stays down across BeginFrame, so the held actions are left out here. Of
        // this table only the two wheel rows get this far: a scroll step belongs to one frame, and
        // its flag must fall on the next call.
        if (c.flag != &FPSInputs::pauseInput && c.flag != &FPSInputs::zoomInInput &&
            c.flag != &FPSInputs::ironsightInput && c.flag != &FPSInputs::shootInput &&
            c.flag != &FPSInputs::reloadInput && c.flag != &FPSInputs::throwItemInput)
            EXPECT_FALSE(in.*c.flag) << c.what << " lasts one frame";
    }
}

TEST_F(InputsTest, JumpLatchesUntilConsumedAndAPreviousStepBlocksTheNextAxis) {
    Load();
    Input::Reset();
    // The same object goes through all three calls, since the jump latch and the previous-weapon
    // flag live in it from one call to the next.
    FPSInputs in;
    in.jumpKey = KeyCode::Space;
    Input::State().SetKey(KeyCode::Space, true);
    in.HandleInputs();
    EXPECT_TRUE(in.jumpInput);
    Input::State().BeginFrame();
    Input::State().SetKey(KeyCode::Space, false);
    in.HandleInputs();
    EXPECT_TRUE(in.jumpInput);  // still latched: nobody consumed it
    // Previous held last frame: the next-weapon axis is not read this frame.
    in.previousWeaponInput = true;
    Input::State().BeginFrame();
    Input::State().SetAxis("NextWeapon", 1);
    in.HandleInputs();
    EXPECT_FALSE(in.nextWeaponInput);
}

TEST_F(InputsTest, ButtonsFlipOrHoldAsTheirActionSays) {
    Load();
    Frames(1);
    struct Case {
        FPSButtonAction action;
        // True when a press toggles the flag and lifting the finger leaves it alone; false when
        // the flag is up only while the finger is down.
        bool flips;
    };
    const Case cases[] = {{FPSButtonAction::Run, true},         {FPSButtonAction::Crouch, true},
                          {FPSButtonAction::Ironsight, true},   {FPSButtonAction::Inventory, true},
                          {FPSButtonAction::Jump, false},       {FPSButtonAction::Shoot, false},
                          {FPSButtonAction::Reload, false},     {FPSButtonAction::PreviousWeapon, false},
                          {FPSButtonAction::NextWeapon, false}, {FPSButtonAction::ZoomIn, false},
                          {FPSButtonAction::ZoomOut, false},    {FPSButtonAction::ThrowGrenade, false}};
    FPSButton* button = Object("/Controls/Fire")->GetComponent<FPSButton>();
    for (const Case& c : cases) {
        button->action = c.action;
        // Points into the player's live inputs. No frame runs inside the loop, so only the button
        // changes the flag between the checks.
        bool* flag = FPSButton::FlagOf(Player()->inputs, c.action);
        ASSERT_NE(flag, nullptr);
        *flag = false;
        button->OnPointerDown({});
        EXPECT_TRUE(*flag);
        button->OnPointerUp({});
        EXPECT_EQ(*flag, c.flips) << static_cast<int>(c.action);
        // After the first press a toggled flag is still up and this press takes it down; a held
        // flag rises and falls again. Both kinds end false.
        button->OnPointerDown({});
        button->OnPointerUp({});
        EXPECT_FALSE(*flag) << "second press " << static_cast<int>(c.action);
    }
}

TEST_F(InputsTest, LookTouchIsTheFirstFingerRightOfTheJoystickThird) {
    Load();
    Input::State().SetScreenSize(1000, 600);
    struct Case {
        std::vector<float> xs;
        bool useMovement;
        int chosen;
    };
    // A third of 1000 is 333.3, so a finger at 333 belongs to the joystick and one at 334 may
    // look. With {100, 700} the first finger is passed over and 1 is chosen. Without movement
    // there is no joystick zone, so the finger at 100 counts. No suitable finger gives -1.
    const Case cases[] = {{{333}, true, -1}, {{334}, true, 0},       {{100, 700}, true, 1},
                          {{100}, false, 0}, {{100, 200}, true, -1}, {{}, true, -1}};
    for (const Case& c : cases) {
        Input::State().BeginFrame();
        // Fingers of the last case must be gone first: a leftover one at 700 would be chosen in
        // the {100, 200} case, which expects none.
        Input::Reset();
        Input::State().SetScreenSize(1000, 600);
        for (std::size_t i = 0; i < c.xs.size(); ++i) Input::State().TouchBegin(static_cast<int>(i), {c.xs[i], 10});
        EXPECT_EQ(TouchCameraInput::ChooseTouch(c.useMovement, 1000), c.chosen) << c.xs.size();
    }
}

TEST_F(InputsTest, ASwipeIsTheLookVectorInRawPixels) {
    Load();
    Frame([](InputState& s) {
        s.NoteDevice(InputDevice::Touch);
        s.TouchBegin(3, {800, 300});
    });
    Frame([](InputState& s) { s.TouchMove(3, {810, 304}); });
    // The finger went 10 right and 4 up in y, and the components come out swapped: vertical travel
    // in x, the pitch axis, and horizontal travel in y, the yaw axis.
    EXPECT_EQ(TouchCameraInput::Instance->InputVector, glm::vec3(4, 10, 0));
    Frame([](InputState&) {});
    // The vector is the travel of one frame, so a finger that rests on the screen gives zero.
    EXPECT_EQ(TouchCameraInput::Instance->InputVector, glm::vec3(0));
}

}  // namespace uf
