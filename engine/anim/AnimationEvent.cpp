/*
 * Turns the timed events of a state or clip into calls on the animated object's components.
 * FireBetween picks the events the clock passed during a step and hands each to Fire, which looks
 * the operation up by name on every component and lets ToValue convert the text argument to the
 * kind that operation takes.
 */
#include "engine/anim/AnimationEvent.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Operation.h"
#include "engine/reflect/TypeBuilder.h"

namespace uf {

UF_REGISTER_RECORD(AnimationEvent) {
    t.Field("time", &AnimationEvent::time);
    t.Field("call", &AnimationEvent::call);
    t.Field("arg", &AnimationEvent::arg);
}

void AnimationEvent::Check(const AnimationEvent& e, ReadContext& ctx) {
    if (e.call.empty()) ctx.Error("an event needs a \"call\": the operation to call");
    // Negating the comparison refuses NaN as well; infinity needs the second test.
    if (!(e.time >= 0.0f) || !std::isfinite(e.time)) {
        PointerScope scope(ctx, "time");
        ctx.Error("time must be 0 or more seconds");
    }
}

namespace {

// Returns false when the text does not fit the kind, leaving out as it was. Object parameters have
// no text form, so they are refused.
bool ToValue(const std::string& text, ArgKind kind, Value& out) {
    char* end = nullptr;
    switch (kind) {
        case ArgKind::None: out = Value::None(); return true;
        case ArgKind::String: out = Value::String(text); return true;
        case ArgKind::Bool:
            if (text != "true" && text != "false") return false;
            out = Value::Bool(text == "true");
            return true;
        case ArgKind::Int: {
            const long v = std::strtol(text.c_str(), &end, 10);
            // The whole text must be used up: 12 passes, 12x does not.
            if (text.empty() || *end) return false;
            out = Value::Int(static_cast<int>(v));
            return true;
        }
        case ArgKind::Float: {
            const float v = std::strtof(text.c_str(), &end);
            if (text.empty() || *end || !std::isfinite(v)) return false;
            out = Value::Float(v);
            return true;
        }
        case ArgKind::Object: return false;
    }
    return false;
}

}  // namespace

void AnimationEvent::Fire(const AnimationEvent& event, GameObject* target) {
    if (!target) return;
    bool called = false;
    // A copy: a call may add or remove components.
    std::vector<Component*> components;
    for (const auto& c : target->Components()) components.push_back(c.get());
    for (Component* c : components) {
        // Looked up per component, since the argument kind can differ from one type to another.
        const Operation op = Operation::Find(c->GetTypeInfo(), event.call);
        if (!op) continue;
        Value value;
        if (!ToValue(event.arg, op.arg, value)) {
            Debug::LogError("animation event " + event.call + " on '" + Engine::PathOf(target) + "': argument \"" +
                            event.arg + "\" does not fit " + op.Signature(event.call));
            continue;
        }
        op.Call(c, value);
        called = true;
    }
    if (!called)
        Debug::LogWarning("animation event " + event.call + ": no component of '" + Engine::PathOf(target) +
                          "' has that operation");
}

void AnimationEvent::FireBetween(const std::vector<AnimationEvent>& events, float from, float to, float length,
                                 bool loop, GameObject* target) {
    if (events.empty() || !(to > from)) return;
    if (!loop || !(length > 0.0f)) {
        for (const AnimationEvent& e : events)
            if (e.time > from && e.time <= to) Fire(e, target);
        return;
    }
    // Walks the rounds the step touches, placing each event at round * length + time. With length
    // 2 and a step from 1.9 to 2.3, an event at 0.1 misses in round 0 (0.1) and fires in round 1
    // (2.1). One call walks at most 64 rounds.
    const float firstRound = std::floor(std::max(from, 0.0f) / length);
    const float lastRound = std::floor(to / length);
    for (float round = firstRound; round <= lastRound && round < firstRound + 64; ++round)
        for (const AnimationEvent& e : events) {
            // Without this, an event beyond the length would fire during a later round.
            if (e.time > length) continue;
            const float at = round * length + e.time;
            if (at > from && at <= to) Fire(e, target);
        }
}

}  // namespace uf
