#pragma once

namespace uf {

class FPSPlayerController;

// What the grenade thrower needs of the item it throws: told when it leaves the hand, it arms
// itself (its fuse, sticking, the sound that draws zombies). A launcher's round sets one off
// where it strikes, with no fuse.
class IThrowable {
public:
    virtual ~IThrowable() = default;
    virtual void OnThrown(FPSPlayerController* thrower) = 0;
    virtual void DetonateNow(FPSPlayerController* thrower) = 0;
};

}  // namespace uf
