/*
 * Feeds hand-made SDL events through SdlInputSource::Handle into an InputState and reads back the
 * keys, mouse buttons and touches that result. Key, Mouse and Finger build the events, and the
 * tests decide where a frame starts by calling NextFrame, since down and up edges and touch phases
 * belong to a single frame. Mouse positions in window units and finger positions in fractions both
 * have to come out as pixels counted from the bottom left of a 1280 x 720 screen.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/InputState.h"
#include "engine/input/SdlInputSource.h"

namespace uf {

// Device events made by hand, as SDL would deliver them, into a fresh input state.
class SdlInputSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sizes go in before any event because positions are scaled by them.
        source.SetSizes({640, 360}, {1280, 720}, state);  // a high-density screen: 2 pixels a unit
        state.BeginFrame();
    }
    void Key(SDL_Scancode code, bool down, bool repeat = false) {
        // Zeroing the event leaves the fields not set here, such as the key symbol, at 0, so the
        // scancode alone can decide the key.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        source.Handle(e, state);
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events are different structs in it, so the
        // member written has to match the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.button = button;
            e.button.which = which;
        }
        source.Handle(e, state);
    }
    // SDL gives finger positions as fractions of the window from its top left, so x and y run from
    // 0 to 1 whatever the window size.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        source.Handle(e, state);
    }
    void NextFrame() { state.BeginFrame(); }

    InputState state;
    SdlInputSource source;
};

TEST_F(SdlInputSourceTest, TheScreenIsTheWindowInPixels) {
    EXPECT_EQ(state.screenWidth(), 1280);
    EXPECT_EQ(state.screenHeight(), 720);
    source.SetSizes({0, 0}, {0, 0}, state);  // a minimised window reports nothing useful
    EXPECT_EQ(state.screenWidth(), 1280);
}

TEST_F(SdlInputSourceTest, KeysFollowScancodesAndIgnoreRepeats) {
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_KP_ENTER, true);
    EXPECT_TRUE(state.GetKeyDown(KeyCode::W));
    EXPECT_TRUE(state.GetKey(KeyCode::Return));
    NextFrame();
    // The key is still held from the frame before; the repeat must not count as a second press.
    Key(SDL_SCANCODE_W, true, true);
    EXPECT_TRUE(state.GetKey(KeyCode::W));
    EXPECT_FALSE(state.GetKeyDown(KeyCode::W));
    Key(SDL_SCANCODE_W, false);
    EXPECT_TRUE(state.GetKeyUp(KeyCode::W));
}

struct ScancodeCase {
    SDL_Scancode scancode;
    std::optional<KeyCode> key;
};

class ScancodeTest : public ::testing::TestWithParam<ScancodeCase> {};

TEST_P(ScancodeTest, Maps) { EXPECT_EQ(SdlInputSource::KeyFromScancode(GetParam().scancode), GetParam().key); }

INSTANTIATE_TEST_SUITE_P(
    Keys, ScancodeTest,
    ::testing::Values(ScancodeCase{SDL_SCANCODE_A, KeyCode::A}, ScancodeCase{SDL_SCANCODE_Z, KeyCode::Z},
                      ScancodeCase{SDL_SCANCODE_1, KeyCode::Alpha1}, ScancodeCase{SDL_SCANCODE_9, KeyCode::Alpha9},
                      ScancodeCase{SDL_SCANCODE_0, KeyCode::Alpha0}, ScancodeCase{SDL_SCANCODE_F12, KeyCode::F12},
                      ScancodeCase{SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
                      ScancodeCase{SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
                      ScancodeCase{SDL_SCANCODE_ESCAPE, KeyCode::Escape},
                      ScancodeCase{SDL_SCANCODE_CAPSLOCK, std::nullopt}));

TEST_F(SdlInputSourceTest, TheLeftButtonIsTouchZeroInPixelsFromTheBottomLeft) {
    Mouse(SDL_MOUSEMOTION, 100, 50);
    // 100 * 2 = 200 across; 50 * 2 = 100 down from the top, so 720 - 100 = 620 up from the bottom.
    EXPECT_EQ(state.mousePosition(), glm::vec2(200, 620));
    EXPECT_EQ(state.touchCount(), 0);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    ASSERT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).fingerId, SdlInputSource::kMouseTouchId);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    NextFrame();
    Mouse(SDL_MOUSEMOTION, 110, 50);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.GetTouch(0).deltaPosition, glm::vec2(20, 0));
    NextFrame();
    // The pointer went from y 50 to 40 without a motion event, so the touch must take its end
    // position from the release itself: (110 * 2, 720 - 40 * 2) = (220, 640).
    Mouse(SDL_MOUSEBUTTONUP, 110, 40);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(0).position, glm::vec2(220, 640));
    EXPECT_TRUE(state.GetMouseButtonUp(0));
}

TEST_F(SdlInputSourceTest, OtherButtonsAreButtonsOnly) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    EXPECT_TRUE(state.GetMouseButton(1));
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE);
    EXPECT_TRUE(state.GetMouseButton(2));
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_X1);
    EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInputSourceTest, FingersAreTouchesWithTheSmallestFreeIds) {
    Finger(SDL_FINGERDOWN, 901, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 902, 0.5f, 1.0f);
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 1);
    // 0.25 * 1280 = 320 and 720 - 0.25 * 720 = 540; for the second finger a y of 1.0 is the bottom
    // edge and gives 0.
    EXPECT_EQ(state.GetTouch(0).position, glm::vec2(320, 540));
    EXPECT_EQ(state.GetTouch(1).fingerId, 2);
    EXPECT_EQ(state.GetTouch(1).position, glm::vec2(640, 0));
    NextFrame();
    Finger(SDL_FINGERUP, 901, 0.3f, 0.25f);
    Finger(SDL_FINGERDOWN, 903, 0.75f, 0.5f);  // takes the id just freed
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(0).position, glm::vec2(384, 540));
    // The ended touch stays listed for the rest of its frame, so the new finger is appended and
    // two entries carry id 1 for now.
    EXPECT_EQ(state.GetTouch(state.touchCount() - 1).fingerId, 1);
    Finger(SDL_FINGERMOTION, 777, 0.1f, 0.1f);  // never went down here: ignored
    Finger(SDL_FINGERUP, 777, 0.1f, 0.1f);
    // Ended 901, held 902 and new 903; the unknown finger added nothing.
    EXPECT_EQ(state.touchCount(), 3);
}

// SDL copies fingers into mouse events and the mouse into touch events; each press counts once.
TEST_F(SdlInputSourceTest, EventsSdlMadeUpFromOtherDevicesAreIgnored) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEMOTION, 20, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    EXPECT_EQ(state.touchCount(), 0);
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_EQ(state.mousePosition(), glm::vec2(0, 0));
}

TEST_F(SdlInputSourceTest, LosingFocusLetsGoOfEverythingHeld) {
    Key(SDL_SCANCODE_LSHIFT, true);
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    NextFrame();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    source.Handle(e, state);
    EXPECT_FALSE(state.GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(state.GetMouseButton(0));
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(state.GetTouch(1).phase, TouchPhase::Canceled);
    // Cancelled touches are reported in the frame of the focus loss and dropped when the next one
    // begins.
    NextFrame();
    EXPECT_EQ(state.touchCount(), 0);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);  // the late release of a press already let go
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    EXPECT_EQ(state.touchCount(), 0);
}

}  // namespace uf
