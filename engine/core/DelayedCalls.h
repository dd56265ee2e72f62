#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace uf {

class Behaviour;

// Named operations of behaviours called after a delay of game time. They survive disabling and
// deactivation and die with their behaviour.
class DelayedCalls {
public:
    void Add(Behaviour* owner, const std::string& method, double due, float repeatRate);
    void Cancel(const Behaviour* owner);
    void Cancel(const Behaviour* owner, const std::string& method);
    bool IsPending(const Behaviour* owner) const;
    bool IsPending(const Behaviour* owner, const std::string& method) const;
    // Runs every call due at `gameTime`, in the order they fall due (ties: in the order made).
    void RunDue(double gameTime);

private:
    struct Call {
        Ref<Behaviour> owner;
        const Behaviour* ownerKey;
        std::string method;
        double due;
        float repeatRate;
        std::uint64_t seq;
        bool cancelled = false;
    };
    std::vector<Call> calls_;
    std::uint64_t nextSeq_ = 0;
};

}  // namespace uf
