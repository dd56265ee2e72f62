#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace uf {

class Collider;
struct Collision;

// A component with an enabled flag and the lifecycle calls the engine makes at fixed moments.
class Behaviour : public Component {
    UF_OBJECT(Behaviour)
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override one of these is passed over by that frame phase after its
    // first call (the engine learns it from these bodies being reached).
    virtual void FixedUpdate() { NothingToDoIn(kFixedUpdatePhase); }
    virtual void Update() { NothingToDoIn(kUpdatePhase); }
    virtual void LateUpdate() { NothingToDoIn(kLateUpdatePhase); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}

    // Routines run at once up to their first wait; they stop with the object's deactivation
    // or the behaviour's destruction, not when it is merely disabled.
    RoutineHandle StartCoroutine(Routine routine);
    RoutineHandle StartCoroutine(const std::string& routineName);
    void StopCoroutine(const std::string& routineName);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Calls the named public operation after `delay` seconds of game time.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    // The frame phases, as bits of the engine's per-behaviour skip marks.
    static constexpr std::uint8_t kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4;

private:
    friend class Engine;
    void NothingToDoIn(std::uint8_t phase);
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;     // OnEnable delivered and no OnDisable since
    std::size_t slot_ = 0;  // index in the engine's update list
};

}  // namespace uf
