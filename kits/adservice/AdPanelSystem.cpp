#include "kits/adservice/AdPanelSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kits/adservice/AdNetwork.h"
#include "kits/adservice/AdService.h"

namespace uf {

// After the network (900), which closes ads at the frame start, and before drawing (1000).
UF_ENGINE_SYSTEM(AdPanelSystem, 950);

const char* AdPanelSystem::TitleFor(AdKind kind) {
    return kind == AdKind::RewardedVideo ? "Rewarded video" : "Advertisement";
}

std::string AdPanelSystem::CountdownText(AdKind kind, int seconds) {
    return (kind == AdKind::RewardedVideo ? "Reward in " : "Closes in ") + std::to_string(seconds);
}

void AdPanelSystem::OnRender() {
    const std::optional<AdKind> fullScreen = AdService::ShowingAd();
    const bool banner = AdService::IsBannerShowing();
    Track(fullScreen);
    if (!Ensure(fullScreen || banner)) return;
    ShowBanner(banner);
    ShowFullScreen(fullScreen);
}

// Builds the panel when something is to show; a panel the game destroyed in part is rebuilt
// whole. False when there is no panel.
bool AdPanelSystem::Ensure(bool wanted) {
    if (widgets_.Complete()) return true;
    if (widgets_.root) Object::Destroy(widgets_.root.get());
    widgets_ = {};
    if (!wanted) return false;
    widgets_ = AdPanelWidgets::Build(Engine::Current());
    return true;
}

void AdPanelSystem::Track(std::optional<AdKind> fullScreen) {
    if (!fullScreen) shown_.reset();
    else if (!shown_ || shown_->kind != *fullScreen)
        shown_ = Shown{*fullScreen, Time::realtimeAsDouble(), DurationOf(*fullScreen)};
}

double AdPanelSystem::DurationOf(AdKind kind) {
    // The network does not tell how long its ad runs; the ad object that configured it does.
    if (const AdNetwork* settings = FindObjectOfType<AdNetwork>())
        durations_ = {settings->loadDelay, settings->retryDelay, settings->fillRate, settings->interstitialDuration,
                      settings->rewardedDuration};
    return kind == AdKind::RewardedVideo ? durations_.rewardedDuration : durations_.interstitialDuration;
}

std::optional<int> AdPanelSystem::SecondsLeft() const {
    if (!shown_) return std::nullopt;
    const double left = shown_->duration - (Time::realtimeAsDouble() - shown_->since);
    return static_cast<int>(std::max(0.0, std::ceil(left - Time::kDueSlack)));
}

void AdPanelSystem::ShowBanner(bool showing) {
    GameObject* banner = widgets_.banner.get();
    banner->SetActive(showing);
    if (!showing) return;
    auto* rt = static_cast<RectTransform*>(banner->transform());
    rt->anchorMin = rt->anchorMax = rt->pivot = AdPanelWidgets::BannerAnchor(AdService::BannerPosition());
}

void AdPanelSystem::ShowFullScreen(std::optional<AdKind> kind) {
    widgets_.fullScreen->SetActive(kind.has_value());
    if (!kind) return;
    widgets_.title->text = TitleFor(*kind);
    widgets_.countdown->text = CountdownText(*kind, SecondsLeft().value_or(0));
}

}  // namespace uf
