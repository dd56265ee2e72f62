/*
 * Turns presses and releases into flags that hold for one frame; repeated calls to Set with the
 * same value change nothing.
 */
#include "engine/input/ButtonLatch.h"

namespace uf {

void ButtonLatch::Set(bool down) {
    if (down) {
        if (releaseOwed_) {
            releaseOwed_ = false;
        } else if (!held_) {
            held_ = true;
            wentDown_ = true;
        }
        return;
    }
    if (!held_ || releaseOwed_) return;
    // Releasing now would let the frame read down but not held.
    if (wentDown_) {
        releaseOwed_ = true;
    } else {
        held_ = false;
        wentUp_ = true;
    }
}

void ButtonLatch::BeginFrame() {
    wentDown_ = false;
    wentUp_ = false;
    if (releaseOwed_) {
        releaseOwed_ = false;
        held_ = false;
        wentUp_ = true;
    }
}

}  // namespace uf
