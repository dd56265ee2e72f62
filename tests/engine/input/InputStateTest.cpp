/*
 * Drives an InputState by hand and checks what a game would read from it. BeginFrame opens a
 * frame, the setters and touch calls after it count for that frame, and the getters are read
 * before the next BeginFrame. A table of press sequences runs the same expectations over keys,
 * named buttons and mouse buttons, so the three kinds cannot drift apart. The touch tests then
 * follow fingers through their phases, where an end or cancel in a finger's first frame is put off
 * to the next so that Began is still seen.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

namespace uf {
namespace {

// held / went down / went up, as one comparable value
struct Flags {
    bool held, down, up;
    // Lets one EXPECT_EQ compare all three readings, so a case cannot pass with only some of them
    // right.
    bool operator==(const Flags&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and uses it to print both values
// when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Flags& f) {
    return out << "{held " << f.held << ", down " << f.down << ", up " << f.up << "}";
}

Flags KeyFlags(const InputState& s, KeyCode k) { return {s.GetKey(k), s.GetKeyDown(k), s.GetKeyUp(k)}; }
Flags ButtonFlags(const InputState& s, std::string_view n) {
    return {s.GetButton(n), s.GetButtonDown(n), s.GetButtonUp(n)};
}
Flags MouseFlags(const InputState& s, int b) {
    return {s.GetMouseButton(b), s.GetMouseButtonDown(b), s.GetMouseButtonUp(b)};
}

constexpr Flags kReleased{false, false, false};
// The frame of a press reads held as well as down.
constexpr Flags kPressed{true, true, false};
constexpr Flags kHeld{true, false, false};
// In the frame of a release held is already false; only up is true.
constexpr Flags kLifted{false, false, true};

// Each case: the presses and releases made in each frame, and what the game reads after each frame.
struct LatchCase {
    const char* name;
    // The outer list has one entry per frame, the inner one the calls in order: true presses,
    // false releases. An empty inner list is a frame without calls.
    std::vector<std::vector<bool>> framesOfSets;
    // Indexed by frame, so it needs at least as many entries as framesOfSets.
    std::vector<Flags> expected;
};

// A down or up inside a frame must not get lost. With {true, false} the first frame still reads
// pressed, and the release shows in the second as lifted. With {false, true} on a held key all
// three flags are true at once. In the last case the put-off release of the tap meets the new
// press in frame 1, which again gives all three.
const LatchCase kLatchCases[] = {
    {"press, hold, release", {{true}, {}, {false}, {}}, {kPressed, kHeld, kLifted, kReleased}},
    {"press and release in one frame", {{true, false}, {}, {}}, {kPressed, kLifted, kReleased}},
    {"release and press again while held", {{true}, {false, true}, {}}, {kPressed, {true, true, true}, kHeld}},
    {"press, release, press in one frame", {{true, false, true}, {}}, {kPressed, kHeld}},
    {"repeated press is one press", {{true}, {true}, {false}, {false}}, {kPressed, kHeld, kLifted, kReleased}},
    {"release without press", {{false}, {}}, {kReleased, kReleased}},
    {"tap, then press in the next frame", {{true, false}, {true}, {}}, {kPressed, {true, true, true}, kHeld}},
};

class LatchTest : public ::testing::TestWithParam<LatchCase> {};

TEST_P(LatchTest, KeysMouseButtonsAndNamedButtonsReadTheSame) {
    const LatchCase& c = GetParam();
    InputState state;
    for (std::size_t frame = 0; frame < c.framesOfSets.size(); ++frame) {
        // Must come before the sets: it ends the previous frame's down and up, and the sets below
        // belong to the new frame.
        state.BeginFrame();
        for (bool down : c.framesOfSets[frame]) {
            state.SetKey(KeyCode::C, down);
            state.SetButton("Fire", down);
            state.SetMouseButton(1, down);
        }
        EXPECT_EQ(KeyFlags(state, KeyCode::C), c.expected[frame]) << "frame " << frame;
        EXPECT_EQ(ButtonFlags(state, "Fire"), c.expected[frame]) << "frame " << frame;
        EXPECT_EQ(MouseFlags(state, 1), c.expected[frame]) << "frame " << frame;
    }
}

// GoogleTest allows only letters, digits and underscores in a parameter name, so "press, hold,
// release" becomes "press__hold__release". Case names must still differ after this replacement.
INSTANTIATE_TEST_SUITE_P(Sequences, LatchTest, ::testing::ValuesIn(kLatchCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(InputStateTest, KeysAndButtonsAreIndependent) {
    InputState state;
    state.SetKey(KeyCode::A, true);
    state.SetButton("Jump", true);
    EXPECT_FALSE(state.GetKey(KeyCode::B));
    EXPECT_FALSE(state.GetButton("jump"));  // names are case-sensitive
    EXPECT_FALSE(state.GetButton("Fire"));
    EXPECT_FALSE(state.GetMouseButton(0));
}

// Checked in both directions: a press set by button index is read by key code, and one set by key
// code is read by index.
TEST(InputStateTest, MouseButtonsAreTheMouseKeyCodes) {
    InputState state;
    EXPECT_TRUE(state.SetMouseButton(2, true));
    EXPECT_TRUE(state.GetKey(KeyCode::Mouse2));
    state.SetKey(KeyCode::Mouse0, true);
    EXPECT_TRUE(state.GetMouseButtonDown(0));
}

// Valid indices are 0 to 2. Both neighbours of the range are tried, since a negative index needs
// its own check.
TEST(InputStateTest, MouseButtonsOutsideTheRangeAreRefusedAndReadReleased) {
    InputState state;
    EXPECT_FALSE(state.SetMouseButton(3, true));
    EXPECT_FALSE(state.SetMouseButton(-1, true));
    EXPECT_FALSE(state.GetMouseButton(3));
    EXPECT_FALSE(state.GetMouseButtonDown(-1));
}

// Unlike down and up, an axis is not cleared by BeginFrame; one that was never set reads 0. The
// values used are exact in binary, so plain equality works.
TEST(InputStateTest, AxesHoldUntilChanged) {
    InputState state;
    EXPECT_EQ(state.GetAxis("Horizontal"), 0.0f);
    state.SetAxis("Horizontal", 1.0f);
    for (int frame = 0; frame < 3; ++frame) {
        state.BeginFrame();
        EXPECT_EQ(state.GetAxis("Horizontal"), 1.0f);
    }
    state.SetAxis("Horizontal", -0.25f);
    state.SetAxis("Vertical", 0.5f);
    state.BeginFrame();
    EXPECT_EQ(state.GetAxis("Horizontal"), -0.25f);
    EXPECT_EQ(state.GetAxis("Vertical"), 0.5f);
}

TEST(InputStateTest, MousePositionHolds) {
    InputState state;
    state.SetMousePosition({10.0f, 20.0f});
    state.BeginFrame();
    EXPECT_EQ(state.mousePosition(), glm::vec2(10.0f, 20.0f));
}

TEST(InputStateTest, ScreenSizeDefaultsToHeadlessAndRefusesEmptySizes) {
    InputState state;
    EXPECT_EQ(state.screenWidth(), 1280);
    EXPECT_EQ(state.screenHeight(), 720);
    EXPECT_FALSE(state.SetScreenSize(0, 600));
    // A refused size is refused as a whole: the valid width 800 is not taken over when the height
    // is bad.
    EXPECT_FALSE(state.SetScreenSize(800, -1));
    EXPECT_EQ(state.screenWidth(), 1280);
    EXPECT_TRUE(state.SetScreenSize(1000, 600));
    EXPECT_EQ(state.screenWidth(), 1000);
    EXPECT_EQ(state.screenHeight(), 600);
}

// --- touches ---

void ExpectTouch(const InputState& state, int index, int fingerId, glm::vec2 position, glm::vec2 delta,
                 TouchPhase phase) {
    // Exact float comparison is fine here because the tests use small whole coordinates.
    const Touch t = state.GetTouch(index);
    EXPECT_EQ(t.fingerId, fingerId) << "touch " << index;
    EXPECT_EQ(t.position, position) << "touch " << index;
    EXPECT_EQ(t.deltaPosition, delta) << "touch " << index;
    EXPECT_EQ(t.phase, phase) << "touch " << index;
}

constexpr glm::vec2 kZero{0.0f};

TEST(InputStateTest, TapWithinOneFrameIsSeenBeganThenEnded) {
    InputState state;
    state.BeginFrame();
    ASSERT_TRUE(state.TouchBegin(0, {640, 360}));
    ASSERT_TRUE(state.TouchEnd(0));
    // The finger is already up, yet the touch stays listed until its end has been readable for one
    // frame.
    ASSERT_EQ(state.touchCount(), 1);
    ExpectTouch(state, 0, 0, {640, 360}, kZero, TouchPhase::Began);

    state.BeginFrame();
    ASSERT_EQ(state.touchCount(), 1);
    ExpectTouch(state, 0, 0, {640, 360}, kZero, TouchPhase::Ended);

    state.BeginFrame();
    EXPECT_EQ(state.touchCount(), 0);
}

TEST(InputStateTest, TouchPhasesAndDeltasAcrossFrames) {
    InputState state;
    state.BeginFrame();
    state.TouchBegin(0, {100, 100});
    state.TouchMove(0, {110, 100});  // moved in its first frame: still Began, no delta
    ExpectTouch(state, 0, 0, {110, 100}, kZero, TouchPhase::Began);

    state.BeginFrame();
    ExpectTouch(state, 0, 0, {110, 100}, kZero, TouchPhase::Stationary);

    // The delta runs from where the frame started, not from the last call: 110 to 130 and 100 to
    // 95 give (20, -5).
    state.BeginFrame();
    state.TouchMove(0, {120, 100});
    state.TouchMove(0, {130, 95});  // moves in one frame add up
    ExpectTouch(state, 0, 0, {130, 95}, {20, -5}, TouchPhase::Moved);

    state.BeginFrame();
    ExpectTouch(state, 0, 0, {130, 95}, kZero, TouchPhase::Stationary);

    state.BeginFrame();
    state.TouchMove(0, {140, 95});
    state.TouchMove(0, {130, 95});  // back where the frame started
    ExpectTouch(state, 0, 0, {130, 95}, kZero, TouchPhase::Stationary);

    // The finger began in an earlier frame, so its end shows at once, together with the delta from
    // (130, 95) to (150, 100).
    state.BeginFrame();
    state.TouchMove(0, {150, 100});
    state.TouchEnd(0);  // the last movement stays readable in the Ended frame
    ExpectTouch(state, 0, 0, {150, 100}, {20, 5}, TouchPhase::Ended);

    state.BeginFrame();
    EXPECT_EQ(state.touchCount(), 0);
}

// Order follows the begin calls, not the finger ids, and an ended touch keeps its index until the
// next BeginFrame. An index therefore does not identify a finger across frames; fingerId does.
TEST(InputStateTest, TouchesKeepTheOrderTheyBegan) {
    InputState state;
    state.BeginFrame();
    state.TouchBegin(5, {1, 1});
    state.TouchBegin(2, {2, 2});
    state.BeginFrame();
    state.TouchEnd(5);
    state.TouchBegin(7, {3, 3});
    ASSERT_EQ(state.touchCount(), 3);
    EXPECT_EQ(state.GetTouch(0).fingerId, 5);
    EXPECT_EQ(state.GetTouch(1).fingerId, 2);
    EXPECT_EQ(state.GetTouch(2).fingerId, 7);
    state.BeginFrame();
    ASSERT_EQ(state.touchCount(), 2);
    EXPECT_EQ(state.GetTouch(0).fingerId, 2);  // the ended one is gone: touch 0 is now finger 2
    EXPECT_EQ(state.GetTouch(1).fingerId, 7);
}

// One finger id can be listed twice for a frame: the old touch reading Ended and the new one
// reading Began. Calls by finger id must then reach the live one.
TEST(InputStateTest, FingerLiftedCanBeginAgainWithoutLosingItsEnd) {
    InputState state;
    state.BeginFrame();
    state.TouchBegin(0, {10, 10});
    state.TouchEnd(0);
    state.BeginFrame();
    ASSERT_TRUE(state.TouchBegin(0, {20, 20}));  // second tap while the first reads Ended
    ASSERT_EQ(state.touchCount(), 2);
    ExpectTouch(state, 0, 0, {10, 10}, kZero, TouchPhase::Ended);
    ExpectTouch(state, 1, 0, {20, 20}, kZero, TouchPhase::Began);
    ASSERT_TRUE(state.TouchMove(0, {25, 20}));  // goes to the live touch
    EXPECT_EQ(state.GetTouch(1).position, glm::vec2(25, 20));
    // The ended touch drops out and the live one moves to index 0. Its move to 25 happened in its
    // first frame, so it brings no delta into this one.
    state.BeginFrame();
    ASSERT_EQ(state.touchCount(), 1);
    ExpectTouch(state, 0, 0, {25, 20}, kZero, TouchPhase::Stationary);
}

TEST(InputStateTest, CancelReadsCanceledForOneFrame) {
    InputState state;
    state.BeginFrame();
    state.TouchBegin(0, {1, 1});
    state.TouchBegin(1, {2, 2});
    state.BeginFrame();
    ASSERT_TRUE(state.TouchCancel(0));
    ASSERT_TRUE(state.TouchCancel(1));
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Canceled);
    // Both canceled touches are dropped here, which puts finger 2 at index 0 below.
    state.BeginFrame();
    state.TouchBegin(2, {3, 3});
    state.TouchCancel(2);  // in its first frame: Began now, Canceled next
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    state.BeginFrame();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Canceled);
}

// A refused call returns false and leaves count and position as they were. A finger counts as up
// from TouchEnd on, even while its touch still reads Began.
TEST(InputStateTest, TouchCallsForTheWrongFingerChangeNothing) {
    InputState state;
    state.BeginFrame();
    EXPECT_FALSE(state.TouchMove(0, {1, 1}));
    EXPECT_FALSE(state.TouchEnd(0));
    ASSERT_TRUE(state.TouchBegin(0, {5, 5}));
    EXPECT_FALSE(state.TouchBegin(0, {9, 9}));  // already down
    EXPECT_EQ(state.touchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).position, glm::vec2(5, 5));
    state.TouchEnd(0);
    EXPECT_FALSE(state.TouchMove(0, {7, 7}));  // lifted, waiting to read Ended
    EXPECT_FALSE(state.TouchEnd(0));
    EXPECT_EQ(state.GetTouch(0).position, glm::vec2(5, 5));
}

TEST(InputStateTest, GetTouchOutOfRangeIsAnEmptyTouch) {
    InputState state;
    state.TouchBegin(0, {1, 1});
    // With one touch present, index 1 is the first one past the end.
    for (int index : {-1, 1, 100}) {
        const Touch t = state.GetTouch(index);
        EXPECT_EQ(t.fingerId, -1);
        EXPECT_EQ(t.phase, TouchPhase::Canceled);
    }
}

}  // namespace
}  // namespace uf
