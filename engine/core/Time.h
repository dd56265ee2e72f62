#pragma once
#include <cstdint>

namespace uf {

// The engine's clock. Game time runs at the time scale; real time does not.
class Time {
public:
    // Times are sums of frame lengths, which land a hair off the exact figure: whatever falls
    // due at a time (waits, delayed calls, tween ends, ad timers) counts as due within this much,
    // so a wait of 2 s started at a frame boundary ends exactly 120 frames of 1/60 s later.
    static constexpr double kDueSlack = 1e-6;

    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static float fixedTime() { return static_cast<float>(fixedTime_); }
    static float realtimeSinceStartup() { return static_cast<float>(realTime_); }
    static double realtimeAsDouble() { return realTime_; }
    static float unscaledTime() { return static_cast<float>(realTime_); }
    static std::uint64_t frameCount() { return frameCount_; }
    static float timeScale() { return timeScale_; }
    // The first frame in which something that waits "one frame" from now may go on: the next
    // frame during a frame, frame 0 before the first.
    static std::uint64_t nextFrame() { return inFrame_ ? frameCount_ + 1 : frameCount_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

private:
    friend class Engine;
    static void Reset(float fixedDeltaTime);
    static double time_, fixedTime_, realTime_;
    static float deltaTime_, unscaledDeltaTime_, fixedDeltaTime_, timeScale_;
    static std::uint64_t frameCount_;
    static bool inFixedStep_;
    static bool inFrame_;
};

}  // namespace uf
