/*
 * Plays a state machine over scene data that Ready compiles into an AnimatorController on first
 * use. Each Advance moves the state's clock, fires the events it passed, then asks the controller
 * for a transition and passes the result to Enter. CurrentPose reports the outcome, with the
 * outgoing clip while a fade runs. Parameter and state calls go through Ready first, so they work
 * before the first step; clearing built_ makes the next such call start over with default
 * parameter values.
 */
#include "engine/anim/Animator.h"

#include <charconv>
#include <cmath>

#include "engine/assets/ModelData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER(Animator, PoseDriver) { Animator::Bind(t); }

void Animator::Bind(TypeBuilder<Animator>& t) {
    t.Field("parameters", &Animator::parameters);
    t.Field("states", &Animator::states);
    t.Field("transitions", &Animator::transitions);
    t.Field("speed", &Animator::speed);
    // These two expose the members themselves, which keep their initial values until something
    // calls Ready.
    t.ReadOnly("currentState", &Animator::stateName_);
    t.ReadOnly("stateTime", &Animator::time_);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Method("ResetTrigger", &Animator::ResetTrigger);
    t.Method("Play", &Animator::Play);
    // Bound operations take a single text here, so the name=value forms stand in under the names
    // of the two-argument setters.
    t.Method("SetBool", &Animator::SetBoolFromText);
    t.Method("SetFloat", &Animator::SetFloatFromText);
    t.Method("SetInteger", &Animator::SetIntegerFromText);
}

namespace {

using Type = AnimatorParameterType;

// Starting below 0 lets the first step cross an exit time of 0, which a start at exactly 0 would
// miss in a looping state.
constexpr float kJustEntered = -1e-6f;  // a normalized time just before the start

bool SplitAssignment(const std::string& text, std::string& name, std::string& value) {
    // The last equals sign splits, so a=b=2 gives the name a=b and the value 2. An empty name or
    // value is refused.
    const std::size_t eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == text.size()) return false;
    name = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Requires the number to fill the whole text: 2.5 read as an int stops at the point and fails,
    // as does a value out of range.
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string Animator::Owner() const { return "Animator on '" + Engine::PathOf(gameObject()) + "'"; }

// Builds once, then tells whether there is a state to play; false means that no state survived the
// build. Callers must check this before indexing with state_.
bool Animator::Ready() const {
    if (!built_) {
        built_ = true;
        // Works on a copy, so clip lengths never overwrite the scene data in states. Lengths are
        // resolved before Build, which would drop a clip state that has none of its own.
        std::vector<AnimatorState> resolved = states;
        ResolveClips(resolved);
        controller_.Build(parameters, resolved, transitions, Owner());
        // Sized and indexed by the controller's states, not by the states field: Build may leave
        // some out, which shifts the later indices.
        clips_.assign(static_cast<std::size_t>(controller_.StateCount()), nullptr);
        for (int i = 0; i < controller_.StateCount(); ++i) {
            const std::string& clip = controller_.State(i).clip;
            std::string error;
            // The error is ignored here because ResolveClips has already logged it.
            if (!clip.empty()) clips_[static_cast<std::size_t>(i)] = FindModelClip(clip, error);
        }
        state_ = -1;
        fromState_ = -1;
        stateName_.clear();
        if (controller_.StateCount() > 0) Enter(0);
    }
    return state_ >= 0;
}

void Animator::OnEnable() {
    // Set only by OnDisable, so the first enable keeps parameters that were set before it.
    if (!startOver_) return;
    startOver_ = false;
    built_ = false;  // set up afresh on next use
}

void Animator::Rebuild() {
    built_ = false;
    Ready();
}

// A state playing a model clip lasts as long as the clip. A clip that cannot be found is logged;
// the state stays, showing nothing.
void Animator::ResolveClips(std::vector<AnimatorState>& list) const {
    for (AnimatorState& s : list) {
        if (s.clip.empty()) continue;
        std::string error;
        if (const ModelClip* clip = FindModelClip(s.clip, error)) {
            // A clip without duration leaves the state's own length in place.
            if (clip->duration > 0.0f) s.length = clip->duration;
        } else {
            Debug::LogError(Owner() + ": state \"" + s.name + "\": " + error);
        }
    }
}

void Animator::CheckFields(ReadContext& ctx) const {
    std::string error;
    // Looked up once; a missing model matters only if some state names a clip.
    const ModelData* model = SceneModel(error);
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].clip.empty()) continue;
        // The nested scopes make the error point at the clip field of this very state.
        PointerScope list(ctx, "states"), index(ctx, i), field(ctx, "clip");
        if (!model)
            ctx.Error(error.empty()
                          ? "clip \"" + states[i].clip +
                                "\" needs a model (a mesh renderer with a .glb mesh on this object or a child)"
                          : error);
        else if (!model->FindClip(states[i].clip)) ctx.Error(model->path + " has no clip \"" + states[i].clip + "\"");
    }
}

void Animator::Enter(int state, float fade) const {
    // Only two model clips can blend; if either state lacks one, the change is a plain cut.
    // Entering during a fade drops the older outgoing clip and fades from the current one.
    const bool fades = fade > 0.0f && state_ >= 0 && clips_[static_cast<std::size_t>(state_)] &&
                       clips_[static_cast<std::size_t>(state)];
    fromState_ = fades ? state_ : -1;
    // The old clock must be saved before time_ is reset below, so the outgoing clip goes on from
    // where it was.
    fromTime_ = time_;
    fadeTime_ = 0.0f;
    fadeLength_ = fade;
    state_ = state;
    stateName_ = controller_.State(state).name;
    time_ = 0.0f;
    entered_ = true;
}

// ---------------------------------------------------------------- parameters

int Animator::Slot(const std::string& name, Type type, const char* operation, bool orTrigger) const {
    Ready();
    const int index = controller_.ParameterIndex(name);
    if (index < 0) {
        Debug::LogWarning(std::string("Animator.") + operation + ": parameter '" + name + "' does not exist (" +
                          Owner() + ")");
        return -1;
    }
    const Type actual = controller_.ParameterType(index);
    // GetBool may also read a trigger, but SetBool on a trigger is refused with a warning.
    const bool fits = actual == type || (orTrigger && actual == Type::Trigger);
    if (!fits) {
        Debug::LogWarning(std::string("Animator.") + operation + ": parameter '" + name + "' is of another type (" +
                          Owner() + ")");
        return -1;
    }
    return index;
}

void Animator::Set(const std::string& name, Type type, double value, const char* operation) {
    const int index = Slot(name, type, operation);
    if (index >= 0) controller_.SetValue(index, value);
}

double Animator::Get(const std::string& name, Type type, const char* operation) const {
    const int index = Slot(name, type, operation, type == Type::Bool);
    // A failed lookup reads as 0, hence false for GetBool.
    return index >= 0 ? controller_.Value(index) : 0.0;
}

void Animator::SetBool(const std::string& name, bool value) { Set(name, Type::Bool, value ? 1 : 0, "SetBool"); }
void Animator::SetFloat(const std::string& name, float value) { Set(name, Type::Float, value, "SetFloat"); }
void Animator::SetInteger(const std::string& name, int value) { Set(name, Type::Int, value, "SetInteger"); }
void Animator::SetTrigger(const std::string& name) { Set(name, Type::Trigger, 1, "SetTrigger"); }
void Animator::ResetTrigger(const std::string& name) { Set(name, Type::Trigger, 0, "ResetTrigger"); }
bool Animator::GetBool(const std::string& name) const { return Get(name, Type::Bool, "GetBool") != 0.0; }
float Animator::GetFloat(const std::string& name) const {
    return static_cast<float>(Get(name, Type::Float, "GetFloat"));
}
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(Get(name, Type::Int, "GetInteger")); }

bool Animator::HasParameter(const std::string& name) const {
    Ready();
    return controller_.ParameterIndex(name) >= 0;
}

void Animator::SetBoolFromText(const std::string& assignment) {
    std::string name, value;
    if (SplitAssignment(assignment, name, value) && (value == "true" || value == "false"))
        return SetBool(name, value == "true");
    Debug::LogError("Animator.SetBool: expected \"name=true\" or \"name=false\", got \"" + assignment + "\" (" +
                    Owner() + ")");
}

void Animator::SetFloatFromText(const std::string& assignment) {
    std::string name, value;
    float number = 0.0f;
    // The parser accepts inf and nan as floats, so finiteness is tested separately.
    if (SplitAssignment(assignment, name, value) && ParseNumber(value, number) && std::isfinite(number))
        return SetFloat(name, number);
    Debug::LogError("Animator.SetFloat: expected \"name=number\", got \"" + assignment + "\" (" + Owner() + ")");
}

void Animator::SetIntegerFromText(const std::string& assignment) {
    std::string name, value;
    int number = 0;
    if (SplitAssignment(assignment, name, value) && ParseNumber(value, number)) return SetInteger(name, number);
    Debug::LogError("Animator.SetInteger: expected \"name=integer\", got \"" + assignment + "\" (" + Owner() + ")");
}

// ---------------------------------------------------------------- states

void Animator::Play(const std::string& stateName) {
    Ready();
    const int index = controller_.StateIndex(stateName);
    if (index < 0) {
        Debug::LogWarning("Animator.Play: state '" + stateName + "' could not be found (" + Owner() + ")");
        return;
    }
    // Without a fade length, Enter also ends any cross-fade still running.
    Enter(index);
}

void Animator::CrossFade(const std::string& stateName, float seconds) {
    Ready();
    const int index = controller_.StateIndex(stateName);
    if (index < 0) {
        Debug::LogWarning("Animator.CrossFade: state '" + stateName + "' could not be found (" + Owner() + ")");
        return;
    }
    // A negative time counts as 0, which is a cut.
    Enter(index, std::max(seconds, 0.0f));
}

const std::string& Animator::GetCurrentStateName() const {
    Ready();
    return stateName_;
}

bool Animator::IsInState(const std::string& stateName) const { return Ready() && stateName_ == stateName; }

float Animator::normalizedTime() const {
    if (!Ready()) return 0.0f;
    // The division relies on Build having dropped every state whose length is not above 0.
    return time_ / controller_.State(state_).length;
}

float Animator::stateTime() const {
    Ready();
    return time_;
}

void Animator::Advance(float dt) {
    if (!Ready()) return;
    const AnimatorState& s = controller_.State(state_);
    // Transitions work in normalized time and events in seconds, so the start of the step is kept
    // in both units, before the clock moves.
    const float from = entered_ ? kJustEntered : time_ / s.length;
    const float before = entered_ ? -1e-6f : time_;
    // Example: at 0.5 s of a state 2 s long, dt 0.1 with speeds 2 and 1.5 gives 0.8 s, so Choose
    // sees 0.25 to 0.4. With a negative speed the clock stops at 0.
    time_ = std::max(0.0f, time_ + dt * speed * s.speed);
    entered_ = false;
    if (fromState_ >= 0) {
        fromTime_ += dt * speed * controller_.State(fromState_).speed;
        // The fade runs on dt alone, while the outgoing clip keeps its own speed: a faster
        // animator does not shorten its fades.
        fadeTime_ += dt;
        if (fadeTime_ >= fadeLength_) fromState_ = -1;
    }
    const int current = state_;
    // Events come before the choice of a transition, so a parameter set by an event already counts
    // in this step.
    AnimationEvent::FireBetween(s.events, before, time_, s.length, s.loop, gameObject());
    if (state_ != current) return;  // an event changed the state
    const int next = controller_.Choose(state_, from, time_ / s.length);
    // LastFade belongs to the transition Choose has just taken, so it is read straight after it.
    if (next >= 0) Enter(next, controller_.LastFade());
}

PoseSample Animator::CurrentPose() const {
    if (!Ready()) return {};
    const AnimatorState& s = controller_.State(state_);
    // The sample points at the pose inside controller_, so it must not be kept across a rebuild.
    PoseSample sample{&s.pose, time_, s.length, s.loop};
    sample.clip = clips_[static_cast<std::size_t>(state_)];
    if (sample.clip && fromState_ >= 0) {
        sample.fromClip = clips_[static_cast<std::size_t>(fromState_)];
        sample.fromTime = fromTime_;
        sample.fromLoop = controller_.State(fromState_).loop;
        // Share of the fade done: 0.05 s into a fade of 0.2 s gives 0.25.
        sample.fade = fadeLength_ > 0.0f ? fadeTime_ / fadeLength_ : 1.0f;
    }
    return sample;
}

}  // namespace uf
