#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace uf {

class Behaviour;

struct RoutineState {
    std::uint64_t id = 0;
    std::coroutine_handle<Routine::promise_type> handle;
    Behaviour* owner = nullptr;
    std::string name;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;          // game time, for Seconds
    std::uint64_t waitFrame = 0;  // the first frame that may resume it
    std::uint64_t waitingOn = 0;  // routine id, for Routine
    bool running = false;
    bool done = false;
    bool stopped = false;
};

// Runs every live routine at its moment of the frame. Coroutine frames are never destroyed
// while they run: a routine stopped from inside itself is reaped when it next suspends.
class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineHandle Start(Routine routine, Behaviour* owner, std::string name);
    void StopByName(const Behaviour* owner, const std::string& name);
    void Stop(const Behaviour* owner, RoutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Called by the awaiters inside a coroutine; returns false when no suspension is needed.
    bool Suspend(RoutineState& state, WaitKind kind, double value, std::uint64_t routine);
    RoutineState* Adopt(Routine&& inner, RoutineState& parent);

    void ResumeFrameAndTimeWaits(std::uint64_t frame, double gameTime);
    void ResumeFixedStepWaits();
    void ResumeEndOfFrameWaits();
    void Reap();

private:
    RoutineState* Find(std::uint64_t id) const;
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Kill(RoutineState& state);
    template <class Pred>
    void ResumeWhere(Pred pred);

    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::uint64_t nextId_ = 1;
    bool dirty_ = false;
};

}  // namespace uf
