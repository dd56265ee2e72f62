/*
 * Runs small input scripts through a ScriptedInputSource and checks when and in which order their
 * events take effect. Each test loads a script, then steps frames: BeginFrame on the shared
 * InputState, then Apply with the frame number and its start time. Input events end up in the
 * InputState, while actions and errors go to a recorder that notes the script line of each.
 * Comparing the two shows that events of one frame keep their file order.
 */
#include "engine/input/ScriptedInputSource.h"

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace uf {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every action as one line "where: what", reading the input state at the time of the call
// so that tests can see the order of input events and actions.
class RecordingActions : public ScriptActions {
public:
    // Keeps a reference, so the InputState has to outlive this object.
    explicit RecordingActions(const InputState& state) : state_(state) {}

    void Tap(const std::string& path) override { Record("tap " + path); }
    void Press(const std::string& path) override { Record("press " + path); }
    void Release(const std::string& path) override { Record("release " + path); }
    void Call(const std::string& path, const std::string& typeName, const std::string& operation,
              const std::optional<ScriptArg>& arg) override {
        std::ostringstream text;
        text << "call " << path << " [" << typeName << "] " << operation;
        // The visit picks the Write overload for the type the argument holds. A call without an
        // argument adds nothing to the line.
        if (arg) std::visit([&](const auto& v) { Write(text, v); }, *arg);
        // Read during the call, so the line shows whether an axis event was applied before or
        // after this action.
        text << " (axis " << state_.GetAxis("Horizontal") << ")";
        Record(text.str());
    }
    void Move(const std::string& path, glm::vec3 p) override {
        std::ostringstream text;
        text << "move " << path << " " << p.x << " " << p.y << " " << p.z;
        Record(text.str());
    }
    void Dump(const std::string& file) override { Record("dump " + file); }
    void Quit() override { Record("quit"); }
    // Kept apart from the log, so tests can check that a bad event did not count as an action.
    void ScriptError(const std::string& message) override { errors.push_back(message); }

    std::vector<std::string> log;
    std::vector<std::string> errors;

private:
    static void Write(std::ostream& out, bool v) { out << " bool " << v; }
    // The "i" marks a number written as an integer: 3 in the script is logged as "3i".
    static void Write(std::ostream& out, const ScriptNumber& v) {
        out << " number " << v.value << (v.wasInteger ? "i" : "");
    }
    static void Write(std::ostream& out, const std::string& v) { out << " string '" << v << "'"; }
    // where() comes from the base class and gives the script position of the running event, such
    // as "run.txt:2".
    void Record(const std::string& what) { log.push_back(where() + ": " + what); }

    const InputState& state_;
};

class ScriptedInputSourceTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    // Has to run before the first Frame, which uses source_. The error text is only read when
    // parsing failed, so the list may be empty otherwise.
    void Load(std::string_view text) {
        InputScript script = InputScript::Parse(text, "run.txt");
        ASSERT_TRUE(script.ok()) << script.errors()[0];
        source_.emplace(std::move(script));
    }

    // One headless frame: the frame starts at frame * dt real seconds.
    void Frame(int frame) {
        // First, so that the events applied next count as this frame's presses, releases and
        // touches.
        state_.BeginFrame();
        source_->Apply(frame, frame * kDt, state_, actions_);
    }

    // Declared before actions_, which is built with a reference to it.
    InputState state_;
    RecordingActions actions_{state_};
    std::optional<ScriptedInputSource> source_;
};

// The script lists the later frame first: events wait for their own frame whatever their place in
// the file, and nothing is left pending at the end.
TEST_F(ScriptedInputSourceTest, FrameEventsApplyInTheirFrame) {
    Load("@frame 2 dump a.json\n@frame 0 dump b.json\n");
    Frame(0);
    EXPECT_THAT(actions_.log, ElementsAre("run.txt:2: dump b.json"));
    Frame(1);
    EXPECT_EQ(actions_.log.size(), 1u);
    Frame(2);
    EXPECT_THAT(actions_.log, ElementsAre("run.txt:2: dump b.json", "run.txt:1: dump a.json"));
    EXPECT_EQ(source_->pendingCount(), 0u);
}

TEST_F(ScriptedInputSourceTest, SkippedFramesDoNotLoseEvents) {
    Load("@frame 3 quit\n@frame 5 dump late.json\n");
    Frame(0);
    // Jumps from frame 0 to 10. Events for frames 3 and 5 are overdue and both apply now, in
    // order.
    source_->Apply(10, 10 * kDt, state_, actions_);
    EXPECT_THAT(actions_.log, ElementsAre("run.txt:1: quit", "run.txt:2: dump late.json"));
}

TEST_F(ScriptedInputSourceTest, TimeEventsApplyInTheFirstFrameStartingAtOrAfterThem) {
    // 0.5 s is the start of frame 30 exactly; 0.51 s falls between frames 30 and 31.
    Load("@time 0.51 dump between.json\n@time 0.5 dump exact.json\n@time 0 dump start.json\n");
    Frame(0);
    EXPECT_THAT(actions_.log, ElementsAre("run.txt:3: dump start.json"));
    // Frame 29 starts at about 0.483 s, before both remaining events.
    for (int frame = 1; frame < 30; ++frame) Frame(frame);
    EXPECT_EQ(actions_.log.size(), 1u);
    Frame(30);
    EXPECT_EQ(actions_.log.back(), "run.txt:2: dump exact.json");
    EXPECT_EQ(actions_.log.size(), 2u);
    // Frame 31 starts at about 0.517 s, the first start past 0.51 s.
    Frame(31);
    EXPECT_EQ(actions_.log.back(), "run.txt:1: dump between.json");
}

TEST_F(ScriptedInputSourceTest, FrameClockJustShortOfTheEventTimeStillCounts) {
    // A frame clock built from summed frame lengths may land a hair before the exact time.
    Load("@time 0.3 quit\n");
    state_.BeginFrame();
    // Pins the tolerance from both sides: 2 ns early is still too early, half a nanosecond early
    // is on time.
    source_->Apply(3, 0.3 - 2e-9, state_, actions_);
    EXPECT_THAT(actions_.log, IsEmpty());
    source_->Apply(3, 0.3 - 5e-10, state_, actions_);
    EXPECT_THAT(actions_.log, ElementsAre("run.txt:1: quit"));
}

TEST_F(ScriptedInputSourceTest, EventsOfOneFrameApplyInFileOrder) {
    Load(
        "@frame 1 call /Hud:Text SetLabel \"first\"\n"
        "@time 0  axis Horizontal 1\n"
        "@frame 1 call /Hud SetActive true\n"
        "@frame 1 axis Horizontal -1\n"
        "@frame 1 call /Hud:Text SetCount 3\n"
        "@frame 1 move /Player 1 2 3\n");
    Frame(0);
    Frame(1);
    EXPECT_THAT(actions_.log, ElementsAre("run.txt:1: call /Hud [Text] SetLabel string 'first' (axis 1)",
                                          "run.txt:3: call /Hud [] SetActive bool 1 (axis 1)",
                                          "run.txt:5: call /Hud [Text] SetCount number 3i (axis -1)",
                                          "run.txt:6: move /Player 1 2 3"));
}

TEST_F(ScriptedInputSourceTest, TimeAndFrameEventsInterleaveByFileOrder) {
    Load("@frame 1 dump a\n@time 0.01 dump b\n@frame 0 dump c\n@frame 1 dump d\n");
    Frame(0);
    Frame(1);  // starts at 0.0167 s: "b" is due now too
    EXPECT_THAT(actions_.log,
                ElementsAre("run.txt:3: dump c", "run.txt:1: dump a", "run.txt:2: dump b", "run.txt:4: dump d"));
}

// Key C goes down and up within frame 1. The InputState puts the release off to frame 2, so a
// script can tap a key without spreading it over two frames.
TEST_F(ScriptedInputSourceTest, KeyPressedForOneFrameReadsDownThenUp) {
    Load("@frame 1 key down C\n@frame 1 key up C\n@frame 3 key down Space\n@frame 5 key up Space\n");
    Frame(0);
    Frame(1);
    EXPECT_TRUE(state_.GetKeyDown(KeyCode::C));
    EXPECT_TRUE(state_.GetKey(KeyCode::C));
    Frame(2);
    EXPECT_TRUE(state_.GetKeyUp(KeyCode::C));
    EXPECT_FALSE(state_.GetKey(KeyCode::C));
    Frame(3);
    EXPECT_TRUE(state_.GetKeyDown(KeyCode::Space));
    Frame(4);
    EXPECT_TRUE(state_.GetKey(KeyCode::Space));
    EXPECT_FALSE(state_.GetKeyDown(KeyCode::Space));
    Frame(5);
    EXPECT_TRUE(state_.GetKeyUp(KeyCode::Space));
}

TEST_F(ScriptedInputSourceTest, ScriptedTouchesMoveAndEnd) {
    Load(
        "@frame 0 touch begin 0 640 360\n"
        "@frame 1 touch move 0 660 360\n"
        "@frame 2 touch end 0\n"
        "@frame 4 touch begin 1 10 10\n"
        "@frame 4 touch end 1\n");
    Frame(0);
    ASSERT_EQ(state_.touchCount(), 1);
    EXPECT_EQ(state_.GetTouch(0).phase, TouchPhase::Began);
    Frame(1);
    EXPECT_EQ(state_.GetTouch(0).phase, TouchPhase::Moved);
    // From x 640 to 660, measured from the start of this frame.
    EXPECT_EQ(state_.GetTouch(0).deltaPosition, glm::vec2(20, 0));
    Frame(2);
    EXPECT_EQ(state_.GetTouch(0).phase, TouchPhase::Ended);
    Frame(3);
    EXPECT_EQ(state_.touchCount(), 0);
    Frame(4);
    // Finger 1 began and ended in frame 4, so it reads Began now and Ended in frame 5. Finger 0
    // ended in a later frame than it began and read Ended right away.
    ASSERT_EQ(state_.touchCount(), 1);
    EXPECT_EQ(state_.GetTouch(0).phase, TouchPhase::Began);
    Frame(5);
    EXPECT_EQ(state_.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_THAT(actions_.errors, IsEmpty());
}

// Axis, button and mouse events change the InputState; tap, press and release name a UI path and
// go to the actions instead.
TEST_F(ScriptedInputSourceTest, OtherInputEventsReachTheState) {
    Load(
        "@frame 0 axis Vertical 0.75\n"
        "@frame 0 button Fire down\n"
        "@frame 0 mouse move 100 200\n"
        "@frame 0 mouse down 1\n"
        "@frame 0 tap /Canvas/Pause\n"
        "@frame 0 press /Canvas/Fire\n"
        "@frame 0 release /Canvas/Fire\n");
    Frame(0);
    EXPECT_EQ(state_.GetAxis("Vertical"), 0.75f);
    EXPECT_TRUE(state_.GetButtonDown("Fire"));
    EXPECT_EQ(state_.mousePosition(), glm::vec2(100, 200));
    EXPECT_TRUE(state_.GetMouseButtonDown(1));
    EXPECT_THAT(actions_.log, ElementsAre("run.txt:5: tap /Canvas/Pause", "run.txt:6: press /Canvas/Fire",
                                          "run.txt:7: release /Canvas/Fire"));
}

TEST_F(ScriptedInputSourceTest, TouchEventsThatCannotApplyAreReportedAndTheRunGoesOn) {
    Load(
        "@frame 0 touch move 2 1 1\n"
        "@frame 0 touch begin 0 5 5\n"
        "@frame 0 touch begin 0 6 6\n"
        "@frame 1 touch end 0\n"
        "@frame 2 touch end 0\n"
        "@frame 2 quit\n");
    Frame(0);
    Frame(1);
    Frame(2);
    EXPECT_THAT(actions_.errors, ElementsAre("run.txt:1: touch move: finger 2 is not down",
                                             "run.txt:3: touch begin: finger 0 is already down",
                                             "run.txt:5: touch end: finger 0 is not down"));
    EXPECT_THAT(actions_.log, ElementsAre("run.txt:6: quit"));
}

TEST_F(ScriptedInputSourceTest, EachEventAppliesOnce) {
    Load("@frame 0 dump once.json\n@time 0 key down A\n");
    Frame(0);
    Frame(1);
    Frame(2);
    // The log size is what shows a repeat: setting a held key down again is not a new press, so
    // GetKeyDown alone would miss it.
    EXPECT_EQ(actions_.log.size(), 1u);
    EXPECT_FALSE(state_.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(state_.GetKey(KeyCode::A));
}

}  // namespace
}  // namespace uf
