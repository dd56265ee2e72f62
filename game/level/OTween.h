#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/Codecs.h"
#include "game/level/OTweenVectorReceiver.h"

namespace uf {

class GameObject;

// A component that feeds an eased number (or 2- or 3-vector) to a named method of its target,
// in real time, for the length of one tween; it removes itself at the end. The doors slide with
// it, so a slide goes on while the game is paused.
class OTween : public Behaviour {
    UF_OBJECT(OTween)
public:
    enum class EaseType {
        Linear = 0,
        CubicIn = 1,
        CubicOut = 2,
        BounceIn = 3,
        BounceOut = 4,
        ElasticIn = 5,
        ElasticOut = 6
    };
    enum class VariableType { Float = 0, V3 = 1, V2 = 2 };
    using Value = std::variant<float, glm::vec2, glm::vec3>;

    std::string id;
    Ref<GameObject> target;
    EaseType easeType = EaseType::Linear;
    float delayToStart = 0.0f;
    float duration = 0.0f;
    bool isStart = false;
    std::string startCallBack, updateCallBack, endCallBack;
    float startValue1 = 0, startValue2 = 0, startValue3 = 0;
    float endValue1 = 0, endValue2 = 0, endValue3 = 0;
    float startTime = 0.0f;
    VariableType variableType = VariableType::Float;

    static std::vector<Ref<OTween>> tweens;  // the running tweens

    // Starts a tween on `target`: after `delay` s of game time (0 still waits a frame) the start
    // callback, then every frame the eased value to the update callback for `duration` real
    // seconds, then the exact end value and the end callback. `from` and `to` must be of one kind.
    static void ValueTo(GameObject* target, EaseType easeType, const Value& from, const Value& to, float duration,
                        float delay, const std::string& startCallBack, const std::string& updateCallBack,
                        const std::string& endCallBack);

    // The eased value of one component.
    static float Ease(EaseType type, float elapsed, float start, float end, float duration);

    void Update() override;
    void OnDestroy() override;

private:
    Routine Launch();
    Value CurrentValue(float elapsed) const;
    Value EndValue() const;

    double startedAt_ = 0.0;  // startTime, unrounded
};

UF_ENUM(OTween::EaseType, {"Linear", 0}, {"CubicIn", 1}, {"CubicOut", 2}, {"BounceIn", 3}, {"BounceOut", 4},
        {"ElasticIn", 5}, {"ElasticOut", 6});
UF_ENUM(OTween::VariableType, {"Float", 0}, {"V3", 1}, {"V2", 2});

}  // namespace uf
