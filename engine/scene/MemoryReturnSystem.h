#pragma once
#include "engine/core/EngineSystem.h"

namespace uf {

// Gives the memory the game has freed back to the system. The allocator keeps freed pages for
// reuse and by itself only returns what lies at the very top of its heap, so after scene loads
// and the peaks of busy moments (a wave, a level's set-up) a long session's resident size keeps
// the high-water mark although the live heap stays flat. After every scene load (what the last
// scene left) and once a minute of play, the whole free pages are handed back; where the C
// library cannot do that, nothing happens.
class MemoryReturnSystem final : public EngineSystem {
public:
    static constexpr float kInterval = 60.0f;  // seconds of frames between returns

    void OnFrameEnd(float realDt) override;
    void OnSceneLoaded() override;

    // How often memory was handed back in this engine's life.
    int Returns() const { return returns_; }

private:
    void Return();

    float sinceReturn_ = 0.0f;
    int returns_ = 0;
};

}  // namespace uf
