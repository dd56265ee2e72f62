/*
 * Tests when coroutines start, wait, resume and stop. Stepper's routines leave a mark at each
 * step, often with the frame number, and the tests compare the marks after running a set number of
 * frames. A routine runs up to its first wait inside StartCoroutine; after that, engine.Frame
 * drives it.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

// Steps through its routines, writing a mark at every resumption.
class Stepper : public Behaviour {
    UF_OBJECT(Stepper)
public:
    std::vector<std::string> marks;
    float seconds = 1.0f;

    Routine Frames() {
        marks.push_back("f0");
        co_await NextFrame{};
        marks.push_back("f1:" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        marks.push_back("f2:" + std::to_string(Time::frameCount()));
    }
    Routine Seconds() {
        marks.push_back("s0");
        co_await WaitForSeconds{seconds};
        marks.push_back("s1:" + std::to_string(Time::frameCount()));
    }
    Routine Inner() {
        marks.push_back("inner0");
        co_await NextFrame{};
        marks.push_back("inner1");
    }
    Routine Outer() {
        marks.push_back("outer0");
        co_await Inner();
        marks.push_back("outer1:" + std::to_string(Time::frameCount()));
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        marks.push_back("eof:" + std::to_string(Time::frameCount()));
    }
    Routine SelfDeactivating() {
        marks.push_back("before");
        gameObject()->SetActive(false);
        marks.push_back("after");  // runs on to its next wait, then is gone
        co_await NextFrame{};
        marks.push_back("never");
    }
};
// Only Frames is registered, as it is the only one started and stopped by name.
UF_REGISTER(Stepper, Behaviour) { t.Routine("Frames", &Stepper::Frames); }

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.BeginStaging("test", "", 0);
        engine.CommitStaging();
        go = GameObject::Create("S");
        s = go->AddComponent<Stepper>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    Engine engine;
    GameObject* go = nullptr;
    Stepper* s = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceThenResumesOneFrameLaterEvenAtTimeScaleZero) {
    s->StartCoroutine(s->Frames());
    EXPECT_EQ(s->marks, (std::vector<std::string>{"f0"}));
    Time::SetTimeScale(0);
    Frames(2);
    // Frames are numbered from 0 and the routine started before the first, so its two waits end in
    // frames 0 and 1.
    EXPECT_EQ(s->marks, (std::vector<std::string>{"f0", "f1:0", "f2:1"}));
}

TEST_F(RoutineTest, SecondsWaitCountsGameTimeAndNeverEndsAtTimeScaleZero) {
    s->seconds = 0.5f;
    s->StartCoroutine(s->Seconds());
    Time::SetTimeScale(0);
    Frames(100);
    EXPECT_EQ(s->marks.size(), 1u);
    Time::SetTimeScale(1);
    // 29 frames make about 0.483 s, still short of the half second; the next one completes it.
    Frames(29);
    EXPECT_EQ(s->marks.size(), 1u);
    Frames(1);
    // Frames 0 to 99 passed at scale zero and 30 more followed, so the last is number 129.
    EXPECT_EQ(s->marks.back(), "s1:129");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    s->StartCoroutine(s->Outer());
    EXPECT_EQ(s->marks, (std::vector<std::string>{"outer0", "inner0"}));
    Frames(1);
    // The outer routine goes on in the very frame in which the inner one ends, without losing
    // another.
    EXPECT_EQ(s->marks, (std::vector<std::string>{"outer0", "inner0", "inner1", "outer1:0"}));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesInTheSameFrame) {
    Frames(3);
    s->StartCoroutine(s->EndOfFrame());
    Frames(1);
    EXPECT_EQ(s->marks, (std::vector<std::string>{"eof:3"}));
}

TEST_F(RoutineTest, StopByNameDeactivationAndDisablingRules) {
    s->StartCoroutine("Frames");
    s->StopCoroutine("Frames");
    Frames(3);
    // The first mark was written during the start itself, so stopping can only prevent the later
    // ones.
    EXPECT_EQ(s->marks, (std::vector<std::string>{"f0"}));

    s->marks.clear();
    s->SetEnabled(false);  // disabling keeps routines running
    s->StartCoroutine(s->Frames());
    Frames(1);
    EXPECT_EQ(s->marks.size(), 2u);
    go->SetActive(false);  // deactivation stops them
    go->SetActive(true);
    Frames(3);
    // Still f0 and f1: activating the object again does not revive a stopped routine.
    EXPECT_EQ(s->marks.size(), 2u);
}

TEST_F(RoutineTest, RoutineDeactivatingItsOwnObjectFinishesItsStepAndStops) {
    s->StartCoroutine(s->SelfDeactivating());
    // The object is active again before any frame runs, so a missing last mark shows the routine
    // was dropped, not merely held up by an inactive object.
    go->SetActive(true);
    Frames(3);
    EXPECT_EQ(s->marks, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesDieWithTheirBehaviour) {
    s->StartCoroutine(s->Frames());
    Object::Destroy(go);
    Frames(3);
    // The behaviour is destroyed by now, so the test asks the engine and leaves s alone.
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, CannotStartOnInactiveObject) {
    go->SetActive(false);
    EXPECT_FALSE(s->StartCoroutine(s->Frames()));
    // Not even f0 is there: calling Frames() only creates the routine, and a refused start never
    // runs its first step.
    EXPECT_TRUE(s->marks.empty());
}

}  // namespace uf
