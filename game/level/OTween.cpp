/*
 * Slides a value from start to end over real time and reports it to named methods on the target
 * object. ValueTo adds a tween component to the target and starts Launch, which waits and then
 * opens the gate for Update; Update sends an eased value each frame, then the exact end value and
 * the end callback, and destroys the component. The static list tweens holds those begun by
 * ValueTo until they finish or are destroyed.
 */
#include "game/level/OTween.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/level/OTweenEase.h"

namespace uf {

std::vector<Ref<OTween>> OTween::tweens;

UF_REGISTER(OTween, Behaviour) {
    t.Field("id", &OTween::id);
    t.Field("target", &OTween::target);
    t.Field("easeType", &OTween::easeType);
    t.Field("delayToStart", &OTween::delayToStart);
    t.Field("duration", &OTween::duration);
    t.Field("isStart", &OTween::isStart);
    t.Field("startCallBack", &OTween::startCallBack);
    t.Field("updateCallBack", &OTween::updateCallBack);
    t.Field("endCallBack", &OTween::endCallBack);
    t.Field("startValue1", &OTween::startValue1);
    t.Field("startValue2", &OTween::startValue2);
    t.Field("startValue3", &OTween::startValue3);
    t.Field("endValue1", &OTween::endValue1);
    t.Field("endValue2", &OTween::endValue2);
    t.Field("endValue3", &OTween::endValue3);
    t.Field("startTime", &OTween::startTime);
    t.Field("variableType", &OTween::variableType);
    t.Static("tweens", &OTween::tweens);
}

namespace {

// Shared by all tweens and never reset, so ids do not repeat within a run: OTween1, OTween2 and so
// on.
std::uint64_t nextTweenId = 1;

OTween::VariableType KindOf(const OTween::Value& v) {
    if (std::holds_alternative<float>(v)) return OTween::VariableType::Float;
    if (std::holds_alternative<glm::vec2>(v)) return OTween::VariableType::V2;
    return OTween::VariableType::V3;
}

// Pads the missing components with zero, so every kind fits the same three start and end fields;
// variableType tells how many count.
glm::vec3 AsVec3(const OTween::Value& v) {
    if (auto* f = std::get_if<float>(&v)) return {*f, 0, 0};
    if (auto* v2 = std::get_if<glm::vec2>(&v)) return {v2->x, v2->y, 0};
    return std::get<glm::vec3>(v);
}

// Calls the method of that name on every component of `target` that has it, as the tween's
// callbacks are named methods of the object; a name nobody answers to is ignored.
void Send(GameObject* target, const std::string& method, const OTween::Value* value) {
    // A null value means a start or end callback, which carries no argument.
    if (!target || method.empty()) return;
    std::vector<Component*> receivers;  // a callback may add or remove components
    for (const auto& c : target->Components()) receivers.push_back(c.get());
    for (Component* c : receivers) {
        // Vectors do not go through the reflected methods: a component receives them only by
        // implementing OTweenVectorReceiver, which is told the method name and handed three
        // components, z being 0 for a vec2.
        if (value && !std::holds_alternative<float>(*value)) {
            if (auto* receiver = dynamic_cast<OTweenVectorReceiver*>(c))
                receiver->OnTweenVector(method, AsVec3(*value));
            continue;
        }
        const MethodInfo* m = c->GetTypeInfo().FindMethod(method);
        if (!m) continue;
        // The argument kind must match the call: a method taking a float is skipped as a start or
        // end callback, and one taking nothing is skipped as an update callback.
        if (!value && m->arg == ArgKind::None) m->call(c, uf::Value::None());
        else if (value && m->arg == ArgKind::Float) m->call(c, uf::Value::Float(std::get<float>(*value)));
    }
}

}  // namespace

float OTween::Ease(EaseType type, float t, float b, float e, float d) {
    switch (type) {
        case EaseType::Linear: return OTweenEase::Linear(t, b, e, d);
        case EaseType::CubicIn: return OTweenEase::CubicIn(t, b, e, d);
        case EaseType::CubicOut: return OTweenEase::CubicOut(t, b, e, d);
        case EaseType::BounceIn: return OTweenEase::BounceIn(t, b, e, d);
        case EaseType::BounceOut: return OTweenEase::BounceOut(t, b, e, d);
        case EaseType::ElasticIn: return OTweenEase::ElasticIn(t, b, e, d);
        case EaseType::ElasticOut: return OTweenEase::ElasticOut(t, b, e, d);
    }
    // Reached when the stored number matches no listed ease.
    return OTweenEase::Linear(t, b, e, d);
}

void OTween::ValueTo(GameObject* target, EaseType easeType, const Value& from, const Value& to, float duration,
                     float delay, const std::string& startCallBack, const std::string& updateCallBack,
                     const std::string& endCallBack) {
    if (!target) {
        Debug::LogError("OTween.ValueTo: no target");
        return;
    }
    // The kind is recorded from the start value alone, so a mixed pair would have its end value
    // read as the wrong kind.
    if (KindOf(from) != KindOf(to)) {
        Debug::LogError("OTween.ValueTo: the start and end values are of different kinds");
        return;
    }
    auto* tween = target->AddComponent<OTween>();
    tween->id = "OTween" + std::to_string(nextTweenId++);
    tween->target = target;
    tween->easeType = easeType;
    tween->delayToStart = delay;
    tween->duration = duration;
    tween->startCallBack = startCallBack;
    tween->updateCallBack = updateCallBack;
    tween->endCallBack = endCallBack;
    tween->variableType = KindOf(from);
    const glm::vec3 a = AsVec3(from), b = AsVec3(to);
    tween->startValue1 = a.x, tween->startValue2 = a.y, tween->startValue3 = a.z;
    tween->endValue1 = b.x, tween->endValue2 = b.y, tween->endValue3 = b.z;
    tweens.push_back(tween);
    tween->StartCoroutine(tween->Launch());
}

Routine OTween::Launch() {
    // Even without a delay the start waits for the next frame, so the start callback never runs
    // inside ValueTo.
    if (delayToStart > 0) co_await WaitForSeconds{delayToStart};
    else co_await NextFrame{};
    isStart = true;
    startTime = Time::realtimeSinceStartup();
    // Elapsed time is measured from this double, since a float clock gets coarser the longer the
    // program runs.
    startedAt_ = Time::realtimeAsDouble();
    Send(target.get(), startCallBack, nullptr);
}

// Each component is eased on its own with the same elapsed time and duration.
OTween::Value OTween::CurrentValue(float elapsed) const {
    const float x = Ease(easeType, elapsed, startValue1, endValue1, duration);
    if (variableType == VariableType::Float) return x;
    const float y = Ease(easeType, elapsed, startValue2, endValue2, duration);
    if (variableType == VariableType::V2) return glm::vec2(x, y);
    return glm::vec3(x, y, Ease(easeType, elapsed, startValue3, endValue3, duration));
}

OTween::Value OTween::EndValue() const {
    if (variableType == VariableType::Float) return endValue1;
    if (variableType == VariableType::V2) return glm::vec2(endValue1, endValue2);
    return glm::vec3(endValue1, endValue2, endValue3);
}

void OTween::Update() {
    // A finished tween may still be updated before its removal; the second test keeps it from
    // sending its end twice.
    if (!isStart || IsDestroyPending()) return;
    // Real time is a sum of frame lengths: the slack ends a slide on its frame.
    const double elapsed = Time::realtimeAsDouble() - startedAt_;
    if (elapsed + Time::kDueSlack < duration) {
        const Value v = CurrentValue(static_cast<float>(elapsed));
        Send(target.get(), updateCallBack, &v);
        return;
    }
    // The stored end is sent instead of an eased value, so a late frame cannot overshoot. A
    // duration of zero comes here on the first update after the launch.
    const Value end = EndValue();
    Send(target.get(), updateCallBack, &end);
    // Sent after the last value, so the end callback finds the target already at its final state.
    Send(target.get(), endCallBack, nullptr);
    std::erase_if(tweens, [this](const Ref<OTween>& t) { return !t || t.get() == this; });
    Destroy(this);
}

// Covers a tween destroyed before its end, for instance along with its target; after a normal
// finish its entry is already gone. Empty references are swept out too.
void OTween::OnDestroy() {
    std::erase_if(tweens, [this](const Ref<OTween>& t) { return !t || t.get() == this; });
}

}  // namespace uf
