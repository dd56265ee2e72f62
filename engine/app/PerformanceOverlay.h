#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/FrameProfile.h"

namespace uf {

class Engine;
class UiPaintList;

// F3 in the window: frames per second, a graph of the last frame times, where the frame goes
// (behaviours and each engine system), draw calls, triangles, live agents and bodies. Off by
// default and free while off: the engine measures nothing and nothing is drawn. Remembered in
// the store as "Settings.PerformanceOverlay" (0 or 1).
class PerformanceOverlay {
public:
    static constexpr const char* kSettingKey = "Settings.PerformanceOverlay";
    static constexpr std::size_t kGraphFrames = 180;

    void Show(Engine& engine, bool on);
    bool on() const { return on_; }
    // After each frame, while shown: takes the frame's figures (the frame's real length).
    void AfterFrame(const Engine& engine, double realSeconds);
    void Paint(UiPaintList& out, glm::ivec2 screen) const;

private:
    bool on_ = false;
    std::array<float, kGraphFrames> frameTimes_{};  // seconds, a ring
    std::size_t next_ = 0, filled_ = 0;
    double lastFrame_ = 0.0;
    FrameProfile profile_;
    int drawCalls_ = 0;
    long long triangles_ = 0;
    int agents_ = 0, bodies_ = 0;
};

}  // namespace uf
