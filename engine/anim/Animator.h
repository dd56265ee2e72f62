#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseDriver.h"

namespace uf {

// A state machine of poses: it starts in the first state, advances the state's clock by game
// time, and moves along the first transition whose conditions hold (transitions from "Any"
// first, then those of the current state, each in list order; at most one a frame).
// The scene data is read when the animator is first used; call Rebuild after changing
// `parameters`, `states` or `transitions` later on. Switched off, it holds where it is; switched
// on again, it starts over from the first state with the parameters' defaults (so that showing
// an object again replays its animation).
class Animator final : public PoseDriver {
    UF_OBJECT(Animator)
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    float speed = 1.0f;  // times every state's own speed

    // Parameters. A name the animator does not have, or of another type, is a warning.
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    // Stays set until a transition uses it up or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name) const;  // also whether a trigger is set
    float GetFloat(const std::string& name) const;
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;
    // Event-list forms with one text argument "name=value" ("walk=true", "speed=0.5",
    // "weapon=2"); event lists call them as SetBool, SetFloat and SetInteger.
    void SetBoolFromText(const std::string& assignment);
    void SetFloatFromText(const std::string& assignment);
    void SetIntegerFromText(const std::string& assignment);

    // Goes to the state now and plays it from its start, even when it is the current one.
    void Play(const std::string& stateName);
    // The same, fading a model clip in over `seconds` from what played before.
    void CrossFade(const std::string& stateName, float seconds);
    const std::string& GetCurrentStateName() const;
    bool IsInState(const std::string& stateName) const;
    // Plays of the current state so far: 0.5 halfway through the first, 2.25 a quarter into the
    // third round of a looping state; past 1 a state that does not loop holds its end.
    float normalizedTime() const;
    float stateTime() const;  // seconds of the current state, after speeds
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override { startOver_ = true; }
    void Advance(float dt) override;
    // States naming model clips the object's model does not have refuse the scene.
    void CheckFields(ReadContext& ctx) const override;
    static void Bind(TypeBuilder<Animator>& t);

protected:
    PoseSample CurrentPose() const override;

private:
    bool Ready() const;
    int Slot(const std::string& name, AnimatorParameterType type, const char* operation, bool orTrigger = false) const;
    void Set(const std::string& name, AnimatorParameterType type, double value, const char* operation);
    double Get(const std::string& name, AnimatorParameterType type, const char* operation) const;
    void Enter(int state, float fade = 0.0f) const;
    void ResolveClips(std::vector<AnimatorState>& states) const;
    std::string Owner() const;

    // The running state, set up from the scene data on first use (by const reads too), hence
    // mutable.
    mutable AnimatorController controller_;
    mutable bool built_ = false;
    mutable int state_ = -1;
    mutable std::string stateName_;
    mutable float time_ = 0.0f;
    mutable bool entered_ = false;                 // no step since entering: an exit time of 0 is still ahead
    mutable std::vector<const ModelClip*> clips_;  // by state index; null for a pose state
    mutable int fromState_ = -1;                   // the state a model clip fades in from
    mutable float fromTime_ = 0.0f, fadeTime_ = 0.0f, fadeLength_ = 0.0f;
    bool startOver_ = false;
};

}  // namespace uf
