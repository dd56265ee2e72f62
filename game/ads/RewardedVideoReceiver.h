#pragma once

namespace uf {

// Whoever pays the reward of a rewarded video that has been shown (the main menu). The ads
// look it up among the scene's components, so they need not know who it is; with none in the
// scene (a level) nothing is paid.
class RewardedVideoReceiver {
public:
    virtual void OnRewardComplete() = 0;

protected:
    ~RewardedVideoReceiver() = default;
};

}  // namespace uf
