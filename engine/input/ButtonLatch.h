#pragma once

namespace uf {

// The per-frame state of one key or button: held, went down this frame, went up this frame.
//
// A release in the same frame as the press is put off to the next frame, so a press that lasts
// less than a frame is never lost: that frame reads held and down, the next reads up (and no
// longer held). Pressing again before a put-off release lands cancels the release.
class ButtonLatch {
public:
    void Set(bool down);
    void BeginFrame();  // clears the down/up flags and lands a put-off release

    bool held() const { return held_; }
    bool wentDown() const { return wentDown_; }
    bool wentUp() const { return wentUp_; }

private:
    bool held_ = false;
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool releaseOwed_ = false;
};

}  // namespace uf
