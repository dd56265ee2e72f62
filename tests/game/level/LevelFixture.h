#pragma once
#include "game/level/GameControllerScript.h"
#include "tests/game/GameFixture.h"

namespace uf {

// The game's four scenes as the level tests use them: the ad object's menu, the checkpoint
// scene, an environment scene and the bonus scene, all from tests/scenes.
class LevelFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MapScene(0, "ads/menu.json");
        MapScene(1, "level/checkpoint.json");
        MapScene(2, "level/streets.json");
        MapScene(3, "level/bonus.json");
        AdService::SetFillOverride(0.0);  // no ad is ever ready: every request writes one line
    }
    // Starts the app in the menu (the ad object wakes there), then opens `scene` as `index`.
    void Play(const std::string& scene, int index, bool fromMenu = true) {
        if (fromMenu) LoadScene("ads/menu.json", 0);
        LoadScene(scene, index);
        Debug::Clear();
        Frames(1);  // the set-up
    }
    static GameControllerScript* Gc() { return Find<GameControllerScript>("/GameController"); }
    static int Interstitials() { return CountLog("[AdService] No interstitial cached"); }
    static void Kill(int n) {
        for (int i = 0; i < n; ++i) Gc()->OnZombieDeath();
    }
    int ActiveScene() const { return engine.ActiveScene() ? engine.ActiveScene()->buildIndex : -1; }
};

}  // namespace uf
