/*
 * Keeps started coroutines in a list ordered by id and resumes them when what they wait for has
 * come. Start runs a routine up to its first co_await; the awaiter calls Suspend, which records
 * the wait, and a later pass or the end of another routine carries it on. Finished and stopped
 * routines stay listed, marked done, until Reap drops them, so a pass can walk by index while
 * routines start and end. Reap must therefore not run inside a pass.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace uf {

// Returning false lets the coroutine go straight on, so awaiting a finished routine costs no
// frame.
bool Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
    return Engine::Current().Routines().Suspend(*promise->state, kind, value, routine);
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine&& inner) {
    // Adopt has already run the child up to its first wait. An empty or finished child makes
    // Suspend return false; id 0 is not found, as ids begin at 1.
    RoutineState* child = Engine::Current().Routines().Adopt(std::move(inner), *state);
    return {this, WaitKind::Routine, 0, child ? child->id : 0};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner, std::string name) {
    auto handle = routine.Release();
    if (!handle) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->handle = handle;
    state->owner = owner;
    state->name = std::move(name);
    // Set before the first resume, because the awaiter dereferences it.
    handle.promise().state = state.get();
    RoutineState& ref = *state;
    // Listed before it runs: a child started inside Resume gets a higher id and must come after
    // its parent, say 1 then 2, or the binary search in Find breaks.
    routines_.push_back(std::move(state));
    Resume(ref);  // runs at once up to its first wait
    return {ref.id};
}

RoutineState* RoutineScheduler::Adopt(Routine&& inner, RoutineState& parent) {
    // The empty name keeps StopByName from matching the child, which shares its parent's owner.
    RoutineHandle h = Start(std::move(inner), parent.owner, "");
    return h ? Find(h.id) : nullptr;
}

RoutineState* RoutineScheduler::Find(std::uint64_t id) const {
    // Ids grow with the list, so a binary search finds them.
    auto it = std::lower_bound(routines_.begin(), routines_.end(), id,
                               [](const std::unique_ptr<RoutineState>& r, std::uint64_t v) { return r->id < v; });
    return it != routines_.end() && (*it)->id == id ? it->get() : nullptr;
}

bool RoutineScheduler::Suspend(RoutineState& state, WaitKind kind, double value, std::uint64_t routine) {
    state.waitFrame = Time::nextFrame();
    switch (kind) {
        case WaitKind::Seconds: state.resumeAt = Time::timeAsDouble() + value; break;
        case WaitKind::Routine: {
            const RoutineState* target = Find(routine);
            if (!target || target->done) return false;
            state.waitingOn = routine;
            break;
        }
        default: break;
    }
    state.wait = kind;
    return true;
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.done || state.stopped || !state.handle) return;
    state.running = true;
    state.wait = WaitKind::None;
    state.handle.resume();
    state.running = false;
    if (state.handle.done()) Finish(state);
    else if (state.stopped) Kill(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    // Marked done and freed before the waiters go on, so a waiter that awaits this id again passes
    // straight through Suspend. Routines added during the loop need no visit for the same reason.
    state.done = true;
    state.handle.destroy();
    state.handle = {};
    dirty_ = true;
    const std::uint64_t id = state.id;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineState& r = *routines_[i];
        if (r.wait == WaitKind::Routine && r.waitingOn == id) Resume(r);
    }
}

// Waiters are not woken here; the next ResumeFrameAndTimeWaits finds the target done and resumes
// them.
void RoutineScheduler::Kill(RoutineState& state) {
    if (state.done) return;
    state.stopped = true;
    if (state.running) return;  // destroyed when it suspends
    if (state.handle) state.handle.destroy();
    state.handle = {};
    state.done = true;
    dirty_ = true;
}

void RoutineScheduler::StopByName(const Behaviour* owner, const std::string& name) {
    for (auto& r : routines_)
        if (r->owner == owner && !r->done && !r->name.empty() && r->name == name) Kill(*r);
}

void RoutineScheduler::Stop(const Behaviour* owner, RoutineHandle handle) {
    if (RoutineState* r = Find(handle.id); r && r->owner == owner) Kill(*r);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
    for (auto& r : routines_)
        if (r->owner == owner && !r->done) Kill(*r);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineState* r = Find(handle.id);
    return r && !r->done;
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const auto& r : routines_) n += r->done ? 0 : 1;
    return n;
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred pred) {
    const std::size_t count = routines_.size();  // routines started during the pass wait their turn
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& r = *routines_[i];
        if (!r.done && !r.stopped && pred(r)) Resume(r);
    }
}

// Runs two passes, with waitFrame preventing a second resume: a routine resumed in frame 10 that
// then waits 0 seconds gets waitFrame 11, so the Seconds pass of frame 10 skips it.
void RoutineScheduler::ResumeFrameAndTimeWaits(std::uint64_t frame, double gameTime) {
    ResumeWhere([&](const RoutineState& r) {
        if (r.wait == WaitKind::Frame) return r.waitFrame <= frame;
        if (r.wait == WaitKind::Routine) {  // the awaited routine was stopped
            const RoutineState* target = Find(r.waitingOn);
            return !target || target->done;
        }
        return false;
    });
    ResumeWhere([&](const RoutineState& r) {
        return r.wait == WaitKind::Seconds && r.waitFrame <= frame && r.resumeAt <= gameTime + Time::kDueSlack;
    });
}

void RoutineScheduler::ResumeFixedStepWaits() {
    ResumeWhere([](const RoutineState& r) { return r.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeWhere([](const RoutineState& r) { return r.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Reap() {
    if (!dirty_) return;
    std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& r) { return r->done; });
    dirty_ = false;
}

}  // namespace uf
