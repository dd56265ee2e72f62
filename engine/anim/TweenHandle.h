#pragma once
#include <memory>

namespace uf {

class Tween;

// A caller's hold on a running tween; empty or finished handles are harmless.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    // Stops the tween where it is, or (complete) at its end value.
    void Kill(bool complete = false);
    // Running: not finished, not killed, and its target still exists.
    bool IsActive() const;

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace uf
