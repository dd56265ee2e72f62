#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Xorshift32.h"
#include "engine/core/EngineSystem.h"
#include "kits/adservice/AdService.h"

namespace uf {

// The simulated network's state for one run, ticked in real time at the start of every frame.
class AdNetworkSystem final : public EngineSystem {
public:
    // The running engine's, or null when no engine runs (every engine system is reached this way).
    static AdNetworkSystem* Find();

    void OnFrameStart() override;

    void SetConsent(const AdConsent& consent) { consent_ = consent; }
    const AdConsent& Consent() const { return consent_; }
    void Initialize();
    bool IsInitialized() const { return consentAtInit_.has_value(); }
    const std::optional<AdConsent>& ConsentAtInitialize() const { return consentAtInit_; }
    void SetCallback(AdKind kind, AdService::Callback callback);
    void Configure(const AdNetworkConfig& config) { config_ = config; }

    int bannerPosition = AdService::kBannerBottom;
    void ShowBanner();
    void HideBanner();
    bool IsBannerShowing() const { return Slot(AdKind::Banner).state == State::Showing; }

    bool IsReady(AdKind kind) const;
    void Show(AdKind kind);
    void CloseShown();
    void ClickShown();
    std::optional<AdKind> ShowingFullScreen() const;

private:
    enum class State { Idle, Loading, Ready, Showing };
    struct AdSlot {
        State state = State::Idle;
        double since = 0;    // real time the state began
        bool retry = false;  // loading again after a load without fill
    };
    struct PendingEvent {
        AdKind kind;
        AdEvent event;
        std::string error;
    };

    AdSlot& Slot(AdKind kind) { return slots_[static_cast<int>(kind)]; }
    const AdSlot& Slot(AdKind kind) const { return slots_[static_cast<int>(kind)]; }
    void StartLoading(AdKind kind, bool retry);
    void AdvanceLoad(AdKind kind, double now);
    void AdvanceShow(AdKind kind, double now);
    void Close(AdKind kind);
    double FillRate() const;
    double DurationOf(AdKind kind) const;
    void Post(AdKind kind, AdEvent event, std::string error = "");
    void Deliver();

    AdConsent consent_;
    std::optional<AdConsent> consentAtInit_;
    AdNetworkConfig config_;
    std::array<AdSlot, 3> slots_{};
    std::array<AdService::Callback, 3> callbacks_{};
    bool bannerWanted_ = false;
    Xorshift32 fill_{1};
    std::vector<PendingEvent> pending_;
};

}  // namespace uf
