#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace uf {

// An animator's scene data made ready to run: names resolved to indices once, the parameter
// values, and the choice of the transition to take after a step.
class AnimatorController {
public:
    // Faults are logged, naming `owner`; a faulty transition is left out, a repeated name
    // ignored.
    void Build(const std::vector<AnimatorParameter>& parameters, const std::vector<AnimatorState>& states,
               const std::vector<AnimatorTransition>& transitions, const std::string& owner);

    int ParameterIndex(const std::string& name) const;  // -1 when there is none
    AnimatorParameterType ParameterType(int index) const { return slots_[index].type; }
    double Value(int index) const { return slots_[index].value; }
    void SetValue(int index, double value) { slots_[index].value = value; }

    int StateIndex(const std::string& name) const;  // -1 when there is none
    int StateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& State(int index) const { return states_[index]; }

    // The state to go to after `state` played from normalized time `from` to `to` (`from` is
    // negative right after entering), or -1 to stay. Uses up the triggers of the transition taken.
    int Choose(int state, float from, float to);
    // The cross-fade of the transition Choose took last, in seconds.
    float LastFade() const { return lastFade_; }

private:
    struct Slot {
        std::string name;
        AnimatorParameterType type;
        double value;
    };
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        double threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
        float duration;
    };

    bool Compile(const AnimatorTransition& t, Transition& out, std::string& fault) const;
    bool Holds(const Condition& c) const;
    bool Passes(const Transition& t, bool loop, float from, float to) const;
    void Take(const Transition& t);

    std::vector<Slot> slots_;
    std::vector<AnimatorState> states_;  // a copy: the component's list may change under us
    std::vector<Transition> fromAny_;
    std::vector<std::vector<Transition>> fromState_;
    float lastFade_ = 0.0f;
};

}  // namespace uf
