// A thousand zombies' animators advancing one frame: walk/run bobbing, a hit now and then.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace uf {
namespace {

// Measures what a thousand animators cost per frame, with the scene built once outside the timed
// loops. Constructing the horde stages an empty scene, gives each object its parameters, states
// and transitions, and runs one engine frame so that first-frame work is not timed. One benchmark
// then drives the animation system directly and sets a trigger in each iteration; the other runs
// whole engine frames and sets none.
constexpr int kAnimators = 1000;
constexpr float kFrame = 1.0f / 60;

AnimatorState State(const char* name, PoseKind kind, float length, bool loop) {
    AnimatorState s;
    s.name = name;
    s.pose = Pose::Of(kind);
    s.length = length;
    s.loop = loop;
    return s;
}

AnimatorTransition Transition(const char* from, const char* to, std::vector<AnimatorCondition> conditions,
                              bool hasExitTime = false) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    return t;
}

// An engine holding kAnimators zombies, each with the dog-like controller, warmed up.
class Horde {
public:
    Horde() {
        engine.BeginStaging("bench", "", 0);
        engine.CommitStaging();
        using P = AnimatorParameterType;
        using M = AnimatorConditionMode;
        for (int i = 0; i < kAnimators; ++i) {
            auto* a = GameObject::Create("Zombie")->AddComponent<Animator>();
            a->parameters = {{"walk", P::Bool}, {"run", P::Bool}, {"hit0", P::Trigger}, {"speed", P::Float}};
            a->states = {State("idle", PoseKind::None, 1, true), State("walk", PoseKind::Bob, 1, true),
                         State("run", PoseKind::Bob, 0.5f, true), State("hit0", PoseKind::Recoil, 0.5f, false),
                         State("death", PoseKind::Fall, 1, false)};
            // The hit state is entered from Any and left without conditions, by exit time alone,
            // always towards run. An animator whose run flag is false then has the run to walk
            // transition to take it back.
            a->transitions = {
                Transition("Any", "hit0", {{"hit0", M::If}}),
                Transition("idle", "walk", {{"walk", M::If}}),
                Transition("walk", "run", {{"run", M::If}, {"speed", M::Greater, 0.5f}}),
                Transition("run", "walk", {{"run", M::IfNot}}),
                Transition("hit0", "run", {}, true),
            };
            a->SetBool("walk", true);
            // Speed is 1.0 for all, above the 0.5 threshold, so the run flag makes the difference:
            // even indices, 500 of the 1000, have it set.
            a->SetBool("run", i % 2 == 0);
            a->SetFloat("speed", 1.0f);
            animators.push_back(a);
        }
        engine.Frame(kFrame);
    }
    Engine engine;
    // Borrowed pointers, never deleted here.
    std::vector<Animator*> animators;
};

void BM_AnimatorsOneFrame(benchmark::State& state) {
    Horde horde;
    AnimationSystem& system = *AnimationSystem::Find();
    int frame = 0;
    for (auto _ : state) {
        // One hit per iteration, in turn: frame 999 hits the last animator and frame 1000 wraps to
        // the first.
        horde.animators[static_cast<std::size_t>(frame % kAnimators)]->SetTrigger("hit0");
        system.OnFrameStart();
        system.OnAnimate(kFrame);
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_AnimatorsOneFrame)->Unit(benchmark::kMicrosecond);

// The same through a whole engine frame, for scale.
void BM_EngineFrameWithAnimators(benchmark::State& state) {
    Horde horde;
    for (auto _ : state) horde.engine.Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * kAnimators);
}
BENCHMARK(BM_EngineFrameWithAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace uf
