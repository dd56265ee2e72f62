/*
 * Keeps a flat list of calls to make by method name once game time reaches them. Cancelling just
 * marks an entry; the next RunDue erases marked entries and those whose owner is gone, then picks
 * what is due. While running, entries are found by sequence number, since a called method may add
 * to this same list.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeInfo.h"

namespace uf {

void DelayedCalls::Add(Behaviour* owner, const std::string& method, double due, float repeatRate) {
    calls_.push_back({owner, owner, method, due, repeatRate, nextSeq_++});
}

void DelayedCalls::Cancel(const Behaviour* owner) {
    for (Call& c : calls_)
        if (c.ownerKey == owner) c.cancelled = true;
}

void DelayedCalls::Cancel(const Behaviour* owner, const std::string& method) {
    for (Call& c : calls_)
        if (c.ownerKey == owner && c.method == method) c.cancelled = true;
}

bool DelayedCalls::IsPending(const Behaviour* owner) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.ownerKey == owner && c.owner; });
}

bool DelayedCalls::IsPending(const Behaviour* owner, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.ownerKey == owner && c.owner && c.method == method;
    });
}

void DelayedCalls::RunDue(double gameTime) {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
    // The set is fixed before anything runs, so a call added by a running method waits for the
    // next RunDue even if it is already due.
    std::vector<std::uint64_t> due;
    for (const Call& c : calls_)
        if (c.due <= gameTime + Time::kDueSlack) due.push_back(c.seq);
    if (due.empty()) return;
    auto bySeq = [&](std::uint64_t seq) -> Call* {
        for (Call& c : calls_)
            if (c.seq == seq) return &c;
        return nullptr;
    };
    // Dues of 1.0 (seq 5), 1.0 (seq 2) and 0.5 (seq 7) run as 7, 2, 5.
    std::stable_sort(due.begin(), due.end(), [&](std::uint64_t a, std::uint64_t b) {
        const Call *ca = bySeq(a), *cb = bySeq(b);
        return ca->due < cb->due || (ca->due == cb->due && ca->seq < cb->seq);
    });
    for (std::uint64_t seq : due) {
        Call* call = bySeq(seq);  // calls made meanwhile may have moved the list
        if (!call || call->cancelled) continue;
        Behaviour* owner = call->owner.get();
        if (!owner) continue;
        const std::string method = call->method;
        // Settled before the call, so a method that cancels itself is obeyed. Due 1.0 with rate
        // 0.5 at time 2.2 becomes 1.5: one run per pass, catching up in later passes.
        if (call->repeatRate > 0) call->due += call->repeatRate;
        else call->cancelled = true;
        const MethodInfo* m = owner->GetTypeInfo().FindMethod(method);
        if (!m || m->arg != ArgKind::None) {
            Debug::LogError("Trying to Invoke method: " + owner->GetTypeInfo().name + "." + method +
                            " couldn't be called.");
            continue;
        }
        m->call(owner, Value::None());
    }
}

}  // namespace uf
