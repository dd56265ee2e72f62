/*
 * Checks the animator's state machine: parameters set by a test are weighed by the transitions in
 * the next frames, which change the state and use up triggers. The fixture builds one controller
 * after a dog's, and tests that need more add to its lists and call Rebuild. The order of calls
 * matters throughout, since a parameter set between frames is seen only when a frame runs, while
 * Play changes the state at once. Further tests build small controllers of their own for the
 * condition modes, for faulty parts and for an animator with no states.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/reflect/Operation.h"
#include "tests/engine/anim/AnimTestSupport.h"

namespace uf {
namespace {

using P = AnimatorParameterType;
using M = AnimatorConditionMode;

AnimatorState State(const std::string& name, float length, bool loop) {
    AnimatorState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    return s;
}

// The exit time is a share of the state's length, not seconds: 1.0 means played through once. It
// is given together with hasExitTime, and such a transition may have no conditions at all.
AnimatorTransition Transition(const std::string& from, const std::string& to, std::vector<AnimatorCondition> conditions,
                              bool hasExitTime = false, float exitTime = 1.0f) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    t.exitTime = exitTime;
    return t;
}

// The dog's controller: it idles, walks and runs by bools, flinches on "hit0", bites on
// "attack1" (back to idle when the bite has played), and dies from anywhere.
class AnimatorBehaviour : public AnimTest {
protected:
    // The lists are filled after the component is added and without a Rebuild, because the
    // animator takes them up at its first use.
    void SetUp() override {
        AnimTest::SetUp();
        animator = GameObject::Create("Dog")->AddComponent<Animator>();
        animator->parameters = {{"walk", P::Bool},       {"run", P::Bool},      {"hit0", P::Trigger},
                                {"attack1", P::Trigger}, {"death", P::Trigger}, {"speed", P::Float, 0.25}};
        // The first state in the list is the one the animator starts in. Names are matched by
        // case, so the state "Death" and the trigger "death" are two different names.
        animator->states = {State("idle", 1, true),     State("walk", 1, true),     State("run", 0.5f, true),
                            State("hit0", 0.5f, false), State("attack1", 1, false), State("Death", 1, false)};
        // "Any" stands for every state as a source and cannot be the name of a real one. Walk has
        // no way to attack1 or hit0, which the test of waiting triggers depends on.
        animator->transitions = {
            Transition("Any", "Death", {{"death", M::If}}),
            Transition("idle", "walk", {{"walk", M::If}}),
            Transition("walk", "idle", {{"walk", M::IfNot}}),
            Transition("walk", "run", {{"run", M::If}, {"speed", M::Greater, 0.5f}}),
            Transition("idle", "hit0", {{"hit0", M::If}}),
            Transition("hit0", "idle", {}, true, 1.0f),
            Transition("idle", "attack1", {{"attack1", M::If}}),
            Transition("attack1", "idle", {}, true, 1.0f),
        };
    }
    Animator* animator = nullptr;
};

// No frame has run yet: the state and the defaults can be read straight away.
TEST_F(AnimatorBehaviour, StartsInTheFirstStateWithDefaults) {
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");
    EXPECT_FALSE(animator->GetBool("walk"));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.25f);
    EXPECT_TRUE(animator->HasParameter("hit0"));
    EXPECT_FALSE(animator->HasParameter("Hit0"));
}

TEST_F(AnimatorBehaviour, ATriggerIsUsedUpByOneTransition) {
    animator->SetTrigger("hit0");
    animator->SetTrigger("hit0");  // setting twice is still one trigger
    EXPECT_TRUE(animator->GetBool("hit0"));
    // Taking the transition clears the trigger within the same frame, so it reads false right
    // after.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("hit0"));
    EXPECT_FALSE(animator->GetBool("hit0"));
    Frames(4);  // the flinch has played: back to idle, and it stays there
    EXPECT_TRUE(animator->IsInState("idle"));
    Frames(8);
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorBehaviour, AnUnusedTriggerWaitsAndCanBeReset) {
    animator->SetBool("walk", true);
    Frames(1);
    animator->SetTrigger("attack1");  // walk has no way to attack: the trigger waits
    Frames(3);
    EXPECT_TRUE(animator->IsInState("walk"));
    EXPECT_TRUE(animator->GetBool("attack1"));
    // Walk is left only when its bool is false, and the trigger set earlier is still there when
    // idle can use it.
    animator->SetBool("walk", false);
    Frames(2);  // to idle, then the waiting trigger bites
    EXPECT_TRUE(animator->IsInState("attack1"));

    // Set and reset with no frame between them, the trigger is never seen by a transition, so idle
    // holds.
    animator->Play("idle");
    animator->SetTrigger("attack1");
    animator->ResetTrigger("attack1");
    Frames(2);
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorBehaviour, AllConditionsOfATransitionMustHold) {
    animator->SetBool("walk", true);
    animator->SetBool("run", true);
    // One frame is enough to reach walk, so the second gives the transition to run a full chance
    // to be taken.
    Frames(2);
    EXPECT_TRUE(animator->IsInState("walk")) << "speed 0.25 is not above 0.5";
    animator->SetFloat("speed", 0.75f);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("run"));
}

TEST_F(AnimatorBehaviour, AnyStateTransitionEntersOnceAndHolds) {
    // A bool stays true: only the rule against restarting keeps Death from starting over.
    animator->parameters.push_back({"dead", P::Bool});
    animator->transitions.push_back(Transition("Any", "Death", {{"dead", M::If}}));
    // States, parameters and transitions are plain lists; Rebuild makes the animator take up
    // changes to them.
    animator->Rebuild();
    Frames(2);
    animator->SetBool("dead", true);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Death"));
    // The frame that enters a state leaves its clock at 0, so these 16 frames make exactly 2 s, or
    // 2.0 lengths of the 1 s state.
    Frames(16);
    EXPECT_TRUE(animator->IsInState("Death"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 2.0f) << "a state that does not loop holds its end, time goes on";
}

TEST_F(AnimatorBehaviour, PlayRestartsTheStateFromItsStart) {
    // The bool has to be true, or the next frame would take walk's transition back to idle.
    animator->SetBool("walk", true);
    animator->Play("walk");
    Frames(3);
    // Play starts the clock between frames, so each of the three frames after it counts in full: 3
    // * 0.125 = 0.375.
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.375f);
    animator->Play("walk");
    EXPECT_TRUE(animator->IsInState("walk"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f);

    // An unknown state name leaves the current state as it is and costs one warning.
    animator->Play("fly");
    EXPECT_TRUE(animator->IsInState("walk"));
    EXPECT_EQ(CountLog(LogLevel::Warning), 1);
}

TEST_F(AnimatorBehaviour, ExitTimeWaitsForTheStateToPlayThatFar) {
    animator->SetTrigger("attack1");
    Frames(1);
    ASSERT_TRUE(animator->IsInState("attack1"));
    Frames(7);
    EXPECT_TRUE(animator->IsInState("attack1")) << "7/8 of the bite";
    // The eighth frame after entry makes the clock exactly 1.0, and reaching the exit time is
    // enough to leave.
    Frames(1);
    EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorBehaviour, ALoopingStateOffersItsExitTimeOncePerRound) {
    // Needs both the bool off and the exit point. The speed default of 0.25 keeps walk's
    // transition from leading back into run.
    animator->transitions.push_back(Transition("run", "walk", {{"run", M::IfNot}}, true, 0.5f));
    animator->Rebuild();
    animator->Play("run");  // 0.5 s a round: exit points at 0.25 s, 0.75 s, ...
    animator->SetBool("run", false);
    Frames(1);
    EXPECT_TRUE(animator->IsInState("run"));
    Frames(1);
    EXPECT_TRUE(animator->IsInState("walk")) << "at 0.25 s, half a round";

    // In this second half the condition fails when 0.25 s goes by, so that round's chance is lost.
    // Turning the bool off at 0.375 s does not make up for it; the state leaves at 0.75 s, one and
    // a half rounds in.
    animator->Play("run");
    animator->SetBool("run", true);
    Frames(3);  // 0.375 s: past this round's exit point
    animator->SetBool("run", false);
    Frames(2);
    EXPECT_TRUE(animator->IsInState("run")) << "0.625 s: the next exit point is still ahead";
    Frames(1);
    EXPECT_TRUE(animator->IsInState("walk")) << "0.75 s";
}

TEST_F(AnimatorBehaviour, PausedOrDisabledItHolds) {
    animator->SetBool("walk", true);
    animator->Play("walk");
    Frames(2);
    // With walk off, a single running frame would lead to idle. Staying in walk shows that
    // transitions are held as well as the clock, first by a time scale of 0 and then by the
    // disabled component.
    animator->SetBool("walk", false);
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.25f);
    EXPECT_TRUE(animator->IsInState("walk"));
    Time::SetTimeScale(1);
    animator->SetEnabled(false);
    Frames(4);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.25f);
    EXPECT_TRUE(animator->IsInState("walk"));
}

TEST_F(AnimatorBehaviour, SwitchedOnAgainItStartsOver) {
    // Switching the object off and on and switching the component off and on must do the same:
    // back to the first state, clock at 0, parameters at their defaults. The second round starts
    // from what the first one reset.
    for (bool byObject : {true, false}) {
        animator->SetBool("walk", true);
        Frames(3);
        ASSERT_TRUE(animator->IsInState("walk"));
        if (byObject) {
            animator->gameObject()->SetActive(false);
            animator->gameObject()->SetActive(true);
        } else {
            animator->SetEnabled(false);
            animator->SetEnabled(true);
        }
        EXPECT_TRUE(animator->IsInState("idle"));
        EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
        EXPECT_FALSE(animator->GetBool("walk"));
    }
}

TEST_F(AnimatorBehaviour, SpeedsScaleTheStateClock) {
    animator->speed = 2;
    // Index 1 is walk. The animator's speed and the state's are multiplied: 2 frames * 0.125 * 2 *
    // 0.5 = 0.25 s. Leaving out either factor would give 0.125 or 0.5.
    animator->states[1].speed = 0.5f;
    animator->Rebuild();
    animator->SetBool("walk", true);
    animator->Play("walk");
    Frames(2);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.25f);
}

TEST_F(AnimatorBehaviour, EventListsCallItByName) {
    const TypeInfo& type = Animator::StaticType();
    // An event list passes one argument, so setters that need a name and a value get both in one
    // string, as in "speed=0.75". The assertion inside fails the test if the name is not offered
    // as an operation.
    auto call = [&](const char* op, Value arg) {
        const Operation operation = Operation::Find(type, op);
        ASSERT_TRUE(operation) << op;
        operation.Call(animator, arg);
    };
    call("SetBool", Value::String("walk=true"));
    EXPECT_TRUE(animator->GetBool("walk"));
    call("SetFloat", Value::String("speed=0.75"));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.75f);
    call("SetTrigger", Value::String("hit0"));
    EXPECT_TRUE(animator->GetBool("hit0"));
    call("ResetTrigger", Value::String("hit0"));
    EXPECT_FALSE(animator->GetBool("hit0"));
    call("Play", Value::String("Death"));
    EXPECT_TRUE(animator->IsInState("Death"));
    // The enabled flag is reached by the same lookup as the methods, with a bool as its argument.
    call("enabled", Value::Bool(false));
    EXPECT_FALSE(animator->enabled());

    // Four bad bools, one bad float and one fraction given as an integer make the six errors. Text
    // that cannot be read is an error, while an unknown parameter name is a warning, and neither
    // changes a value.
    for (const char* bad : {"walk", "walk=yes", "=true", "walk="}) call("SetBool", Value::String(bad));
    call("SetFloat", Value::String("speed=fast"));
    call("SetInteger", Value::String("speed=1.5"));
    EXPECT_EQ(CountLog(LogLevel::Error), 6);
    EXPECT_TRUE(animator->GetBool("walk"));
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.75f);
}

TEST_F(AnimatorBehaviour, UnknownOrMistypedParametersWarnAndChangeNothing) {
    animator->SetBool("jump", true);
    animator->SetFloat("walk", 1.0f);
    EXPECT_FALSE(animator->GetBool("walk"));
    // Reading a missing parameter gives 0 and warns too, which makes three warnings with the two
    // refused setters.
    EXPECT_EQ(animator->GetInteger("jump"), 0);
    EXPECT_EQ(CountLog(LogLevel::Warning), 3);
}

// The value is used as the parameter's default, so a case needs no setter call before its frame.
struct ConditionCase {
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    double value;
    float threshold;
    bool taken;
};

TEST_F(AnimTest, ConditionModesCompareAsDeclared) {
    // Greater and Less are strict: 0.5 against a threshold of 0.5 satisfies neither. If and IfNot
    // ignore the threshold, which is 0 in their rows.
    const std::vector<ConditionCase> cases = {
        {P::Bool, M::If, 1, 0, true},
        {P::Bool, M::If, 0, 0, false},
        {P::Bool, M::IfNot, 0, 0, true},
        {P::Bool, M::IfNot, 1, 0, false},
        {P::Trigger, M::If, 1, 0, true},
        {P::Trigger, M::If, 0, 0, false},
        {P::Float, M::Greater, 0.6, 0.5f, true},
        {P::Float, M::Greater, 0.5, 0.5f, false},
        {P::Float, M::Less, 0.4, 0.5f, true},
        {P::Float, M::Less, 0.5, 0.5f, false},
        {P::Int, M::Greater, 3, 2, true},
        {P::Int, M::Greater, 2, 2, false},
        {P::Int, M::Less, -1, 0, true},
        {P::Int, M::Equals, 2, 2, true},
        {P::Int, M::Equals, 3, 2, false},
        {P::Int, M::NotEqual, 3, 2, true},
        {P::Int, M::NotEqual, 2, 2, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ConditionCase& c = cases[i];
        // Each case gets its own animator. Those of earlier cases stay in the scene and run along,
        // but only the newest is checked.
        auto* a = GameObject::Create("A")->AddComponent<Animator>();
        a->parameters = {{"p", c.type, c.value}};
        a->states = {State("a", 1, true), State("b", 1, true)};
        a->transitions = {Transition("a", "b", {{"p", c.mode, c.threshold}})};
        engine.Frame(kDt);
        EXPECT_EQ(a->IsInState("b"), c.taken) << "case " << i;
    }
    // No error means that each pair of type and mode in the table was accepted as valid, including
    // the cases whose transition is not taken.
    EXPECT_EQ(CountLog(LogLevel::Error), 0);
}

TEST_F(AnimTest, FaultyControllerPartsAreReportedAndLeftOut) {
    auto* a = GameObject::Create("Soldier")->AddComponent<Animator>();
    a->parameters = {{"dead", P::Bool}, {"dead", P::Float}};
    a->states = {State("idle", 1, true), State("Death", 1, false), State("idle", 2, false), State("Any", 1, false)};
    a->transitions = {
        Transition("idle", "Dying", {{"dead", M::If}}),       // unknown state
        Transition("idle", "Death", {{"alive", M::If}}),      // unknown parameter
        Transition("idle", "Death", {{"dead", M::Greater}}),  // a bool has no order
        Transition("idle", "Death", {}),                      // nothing to wait for
        Transition("idle", "Death", {{"dead", M::If}}),
    };
    // This first use is what reads the lists and reports the faults, before any frame. The seven
    // errors are the second "dead", the second "idle", the state named "Any", and the first four
    // transitions.
    a->SetBool("dead", true);
    EXPECT_EQ(CountLog(LogLevel::Error), 7);
    for (const LogEntry& e : Debug::Entries())
        EXPECT_NE(e.text.find("Animator on '/Soldier'"), std::string::npos) << e.text;
    // The sound parts still work: the first "dead" stays a bool, and the one good transition is
    // taken.
    engine.Frame(kDt);
    EXPECT_TRUE(a->IsInState("Death"));
}

// With no state to be in, the calls and frames pass without effect and normalizedTime is 0, though
// there is no state length to divide by.
TEST_F(AnimTest, AnAnimatorWithoutStatesIsHarmless) {
    auto* a = GameObject::Create("Empty")->AddComponent<Animator>();
    a->Play("walk");
    a->SetTrigger("hit0");
    Frames(2);
    EXPECT_EQ(a->GetCurrentStateName(), "");
    EXPECT_FALSE(a->IsInState(""));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

}  // namespace
}  // namespace uf
