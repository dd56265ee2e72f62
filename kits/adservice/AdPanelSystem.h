#pragma once
#include <optional>
#include <string>

#include "engine/core/EngineSystem.h"
#include "kits/adservice/AdEvent.h"
#include "kits/adservice/AdNetworkConfig.h"
#include "kits/adservice/AdPanelWidgets.h"

namespace uf {

// What the player sees of the simulated ad network, whatever scene is loaded: while an
// interstitial or a rewarded video shows, a full-screen panel over the game with a countdown and
// a close button; while the banner shows, a strip at the banner position. The objects are made
// the first frame something shows and kept across scene loads; every frame, after the game's
// LateUpdate and before drawing, they are put in step with the network. The network does the
// timing and the events; the panel only shows its state and passes the close click on.
class AdPanelSystem final : public EngineSystem {
public:
    void OnRender() override;

    // The panel's objects; none complete before the first ad or banner showed.
    const AdPanelWidgets& Widgets() const { return widgets_; }
    // Whole seconds left of the shown full-screen ad, as the countdown shows them.
    std::optional<int> SecondsLeft() const;

    // "Closes in 3" for an interstitial, "Reward in 3" for a rewarded video.
    static std::string CountdownText(AdKind kind, int seconds);
    static const char* TitleFor(AdKind kind);

private:
    struct Shown {
        AdKind kind;
        double since;     // real time the panel first saw it
        double duration;  // the ad's length as the ad object configured the network
    };
    void Track(std::optional<AdKind> fullScreen);
    double DurationOf(AdKind kind);
    bool Ensure(bool wanted);
    void ShowBanner(bool showing);
    void ShowFullScreen(std::optional<AdKind> kind);

    AdPanelWidgets widgets_;
    std::optional<Shown> shown_;
    // The last ad object's settings: the network keeps them across scenes that have none.
    AdNetworkConfig durations_;
};

}  // namespace uf
