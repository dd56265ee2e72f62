/*
 * Pins down when behaviours receive their lifecycle calls and in what order. Recorder appends each
 * call to one shared list as "object.call", and the tests compare that list after creating,
 * activating, destroying or running frames. Time moves only through engine.Frame, so each test
 * decides exactly how much of it passes.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

// Records every lifecycle call it gets, with its object's name.
class Recorder : public Behaviour {
    UF_OBJECT(Recorder)
public:
    // Static, so the calls can still be read after the behaviour that made them is destroyed.
    // SetUp has to clear it, or calls from an earlier test would show up.
    static std::vector<std::string> calls;
    void Note(const std::string& what) { calls.push_back(name() + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
};
std::vector<std::string> Recorder::calls;
// Registered by name because Invoke and IsInvoking are given the method as a string.
UF_REGISTER(Recorder, Behaviour) { t.Method("Ping", &Recorder::Ping); }

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::calls.clear();
        engine.BeginStaging("test", "", 0);
        engine.CommitStaging();
    }
    Engine engine;
};

TEST_F(LifecycleTest, AwakeEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    // No frame has run yet: Awake and OnEnable come from AddComponent itself, while Start waits
    // for the first frame.
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"}));
}

TEST_F(LifecycleTest, DeactivationCascadesAndInactiveObjectsAwakeOnFirstActivation) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    child->AddComponent<Recorder>();
    // The child's own flag is on, but its parent is inactive, so even Awake is held back until the
    // parent is activated.
    EXPECT_TRUE(Recorder::calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Recorder::calls.back(), "C.OnDisable");
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

// Notes, when it is switched off, whether its object's first child is still active.
class ChildWatcher : public Behaviour {
    UF_OBJECT(ChildWatcher)
public:
    // Starts as true, so the test also fails if OnDisable is not called at all.
    bool childActiveAtDisable = true;
    void OnDisable() override { childActiveAtDisable = transform()->GetChild(0)->gameObject()->activeInHierarchy(); }
};
UF_REGISTER(ChildWatcher, Behaviour) {}

TEST_F(LifecycleTest, WholeSubtreeIsInactiveBeforeAnyOnDisable) {
    GameObject* parent = GameObject::Create("P");
    GameObject::Create("C")->transform()->SetParent(parent->transform());
    auto* watcher = parent->AddComponent<ChildWatcher>();
    parent->SetActive(false);
    EXPECT_FALSE(watcher->childActiveAtDisable);
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameAndRefsGoAbsent) {
    GameObject* a = GameObject::Create("A");
    // The Ref turns false once its object is gone; a plain pointer would be left dangling after
    // the second frame.
    Ref<Recorder> r = a->AddComponent<Recorder>();
    engine.Frame(1.0f / 60);
    Object::Destroy(a);
    EXPECT_TRUE(r);  // still usable until the end of the frame
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(r);
    EXPECT_EQ(Recorder::calls.back(), "A.OnDestroy");
}

TEST_F(LifecycleTest, DelayedCallsRunInGameTimeAndStopAtTimeScaleZero) {
    GameObject* a = GameObject::Create("A");
    Recorder* r = a->AddComponent<Recorder>();
    r->Invoke("Ping", 0.5f);
    // With the scale at zero, a full second of frames adds no game time, so the half-second delay
    // must still be pending afterwards.
    Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    Time::SetTimeScale(1);
    int frames = 0;
    Recorder::calls.clear();
    // The limit of 100 frames ends the loop if the call never comes.
    while (std::find(Recorder::calls.begin(), Recorder::calls.end(), "A.Ping") == Recorder::calls.end() &&
           frames < 100) {
        engine.Frame(1.0f / 60);
        ++frames;
    }
    // 0.5 s at 60 frames a second: the call is due within the 30th frame.
    EXPECT_EQ(frames, 30);
}

}  // namespace uf
