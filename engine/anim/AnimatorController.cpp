/*
 * Compiles an animator's lists into indexed tables and picks transitions from them. Build fills
 * the parameter slots and states, then has Compile resolve each transition's names to indices,
 * logging and dropping what is faulty. At run time Choose tries the transitions in order: Passes
 * tests exit time and conditions without changing anything, and Take then records the fade and
 * clears the triggers. Indices stay valid only until the next Build.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace uf {

namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Decides at build time which tests a type allows, so Holds can compare plain numbers without
// looking at types. IfNot is refused for triggers.
bool ModeFits(Mode mode, Type type) {
    switch (mode) {
        case Mode::If: return type == Type::Bool || type == Type::Trigger;
        case Mode::IfNot: return type == Type::Bool;
        case Mode::Greater:
        case Mode::Less: return type == Type::Float || type == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual: return type == Type::Int;
    }
    return false;
}

}  // namespace

void AnimatorController::Build(const std::vector<AnimatorParameter>& parameters,
                               const std::vector<AnimatorState>& states,
                               const std::vector<AnimatorTransition>& transitions, const std::string& owner) {
    // The order below matters: transitions are compiled against the slots and states already kept,
    // so both must be filled first.
    slots_.clear();
    states_.clear();
    fromAny_.clear();
    for (const AnimatorParameter& p : parameters) {
        if (ParameterIndex(p.name) >= 0) {
            Debug::LogError(owner + ": parameter \"" + p.name + "\" is declared twice; the first one stands");
            continue;
        }
        slots_.push_back({p.name, p.type, p.defaultValue});
    }
    for (const AnimatorState& s : states) {
        // The Any name is reserved, since a transition's from could otherwise mean either that
        // state or all of them.
        if (StateIndex(s.name) >= 0 || s.name == AnimatorTransition::kAnyState) {
            Debug::LogError(owner + ": state name \"" + s.name + "\" is taken; the state is left out");
            continue;
        }
        // The negated test also catches NaN. Animator divides by the length, so no other value may
        // get through.
        if (!(s.length > 0.0f)) {
            Debug::LogError(owner + ": state \"" + s.name + "\" has no length; the state is left out");
            continue;
        }
        states_.push_back(s);
    }
    // One list per kept state, under the same index as in states_.
    fromState_.assign(states_.size(), {});
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        Transition compiled;
        std::string fault;
        if (!Compile(t, compiled, fault)) {
            Debug::LogError(owner + ": transition " + std::to_string(i) + " (" + t.from + " -> " + t.to + ") " + fault +
                            "; it is left out");
            continue;
        }
        // Compile has already made sure that from names a known state, so the index is not -1.
        if (t.from == AnimatorTransition::kAnyState) fromAny_.push_back(std::move(compiled));
        else fromState_[static_cast<std::size_t>(StateIndex(t.from))].push_back(std::move(compiled));
    }
}

bool AnimatorController::Compile(const AnimatorTransition& t, Transition& out, std::string& fault) const {
    if (t.from != AnimatorTransition::kAnyState && StateIndex(t.from) < 0) {
        fault = "comes from an unknown state";
        return false;
    }
    out.to = StateIndex(t.to);
    if (out.to < 0) {
        fault = "leads to an unknown state";
        return false;
    }
    // With nothing to wait for, Passes would let such a transition through on every step.
    if (t.conditions.empty() && !t.hasExitTime) {
        fault = "has neither a condition nor an exit time";
        return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const int p = ParameterIndex(c.parameter);
        if (p < 0) {
            fault = "tests the unknown parameter \"" + c.parameter + "\"";
            return false;
        }
        if (!ModeFits(c.mode, slots_[static_cast<std::size_t>(p)].type)) {
            fault = "tests parameter \"" + c.parameter + "\" with a mode that does not fit its type";
            return false;
        }
        out.conditions.push_back({p, c.mode, static_cast<double>(c.threshold)});
    }
    out.hasExitTime = t.hasExitTime;
    out.exitTime = t.exitTime;
    out.canTransitionToSelf = t.canTransitionToSelf;
    out.duration = t.duration;
    return true;
}

int AnimatorController::ParameterIndex(const std::string& name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::StateIndex(const std::string& name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Bools and triggers are stored as numbers too, with 0 meaning false or not set.
bool AnimatorController::Holds(const Condition& c) const {
    const double v = slots_[static_cast<std::size_t>(c.parameter)].value;
    switch (c.mode) {
        case Mode::If: return v != 0.0;
        case Mode::IfNot: return v == 0.0;
        case Mode::Greater: return v > c.threshold;
        case Mode::Less: return v < c.threshold;
        case Mode::Equals: return v == c.threshold;
        case Mode::NotEqual: return v != c.threshold;
    }
    return false;
}

bool AnimatorController::Passes(const Transition& t, bool loop, float from, float to) const {
    if (t.hasExitTime) {
        // For a looping state, counts crossings of the exit point. With e = 0.75, a step from 1.7
        // to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0, so it is reached; conditions
        // failing on that step wait for another round. Otherwise, reaching e once is enough, and
        // the transition stays open until its conditions hold.
        const float e = t.exitTime;
        // A looping state offers an exit time below 1 once in every round.
        const bool reached = loop && e < 1.0f ? std::floor(to - e) > std::floor(from - e) : to >= e;
        if (!reached) return false;
    }
    for (const Condition& c : t.conditions)
        if (!Holds(c)) return false;
    return true;
}

void AnimatorController::Take(const Transition& t) {
    lastFade_ = t.duration;
    // Only the transition taken uses up triggers; one that tested a trigger but failed elsewhere
    // leaves it set for later.
    for (const Condition& c : t.conditions) {
        Slot& s = slots_[static_cast<std::size_t>(c.parameter)];
        if (s.type == Type::Trigger) s.value = 0.0;
    }
}

int AnimatorController::Choose(int state, float from, float to) {
    // Guards the indexing below; the answer -1 means to stay.
    if (state < 0 || state >= StateCount()) return -1;
    const bool loop = states_[static_cast<std::size_t>(state)].loop;
    // Transitions from Any skip their own target unless allowed: with a condition that stays true,
    // the state would otherwise restart on every step.
    for (const Transition& t : fromAny_)
        if ((t.to != state || t.canTransitionToSelf) && Passes(t, loop, from, to)) {
            Take(t);
            return t.to;
        }
    // No self test here: a transition written from a state to itself is meant literally and
    // restarts it whenever it passes.
    for (const Transition& t : fromState_[static_cast<std::size_t>(state)])
        if (Passes(t, loop, from, to)) {
            Take(t);
            return t.to;
        }
    return -1;
}

}  // namespace uf
