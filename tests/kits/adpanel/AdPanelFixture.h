#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "kits/adservice/AdNetwork.h"
#include "kits/adservice/AdPanelSystem.h"
#include "kits/adservice/AdService.h"

namespace uf {

using AdEvents = std::vector<std::pair<AdKind, AdEvent>>;

// A running scene at 1280 x 720 whose ad object loads every ad at once (3 s interstitials,
// 4 s rewarded videos), with every event but "loaded" recorded.
class AdPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::State().SetScreenSize(1280, 720);
        AdService::ClearFillOverride();
        // The ad object wakes at the commit and hands its settings to the network.
        engine.BeginStaging("game", "", 0);
        auto* ads = GameObject::Create("Ads")->AddComponent<AdNetwork>();
        ads->loadDelay = 0.0f;
        ads->fillRate = 1.0f;
        ads->interstitialDuration = 3.0f;
        ads->rewardedDuration = 4.0f;
        engine.CommitStaging();
        for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo})
            AdService::SetCallback(kind, [this, kind](AdEvent e, const std::string&) {
                if (e != AdEvent::Loaded) events.push_back({kind, e});
            });
        AdService::Initialize();
        Step();  // everything loads
    }

    // One 1/60 s frame; `during` runs in the frame, before the systems, as game code would.
    void Step(const std::function<void()>& during = {}) {
        engine.onInput = during;
        engine.Frame(1.0 / 60);
        engine.onInput = nullptr;
    }
    void Show(AdKind kind) {
        Step([kind] { kind == AdKind::Interstitial ? AdService::ShowInterstitial() : AdService::ShowRewardedVideo(); });
    }
    AdPanelSystem& panel() { return *engine.System<AdPanelSystem>(); }
    const AdPanelWidgets& widgets() { return panel().Widgets(); }
    bool FullScreenShown() { return widgets().fullScreen && widgets().fullScreen->activeInHierarchy(); }
    bool BannerShown() { return widgets().banner && widgets().banner->activeInHierarchy(); }
    void TapClose() {
        UiSystem::Find()->ScriptPointer("tap", widgets().closeButton.get());
        Step();
        Step();
    }
    AdEvents Take() { return std::exchange(events, {}); }

    Engine engine;
    AdEvents events;
};

}  // namespace uf
