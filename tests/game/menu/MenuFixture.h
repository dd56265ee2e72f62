#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/core/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/GunButtonScript.h"
#include "game/menu/LevelButtonScript.h"
#include "game/menu/WeaponHelperScript.h"
#include "tests/game/GameFixture.h"

namespace uf {

// The shop test scene (tests/scenes/menu/shop.json): five guns (1 sold but unmarkable, 2 free,
// 3 at 500, 4 the default at 250, 5 at 1000), four level buttons, two environments, an ad
// object that loads every kind of ad after 1 s, and event lists that log their names.
class MenuFixture : public GameFixture {
protected:
    // Loads the shop; `beforeStart` may change the controller before its set-up runs.
    void LoadShop(const std::function<void(MainMenuControllerScript&)>& beforeStart = {}) {
        MapScene(1, "menu/level_stub.json");
        MapScene(2, "menu/level_stub.json");
        LoadScene("menu/shop.json", 0);
        menu = Find<MainMenuControllerScript>("/Menu");
        ASSERT_NE(menu, nullptr);
        if (beforeStart) beforeStart(*menu);
        Frames(1);
    }
    // A fresh process and store before loading the shop again.
    void ReloadShop(const std::function<void()>& prepareStore,
                    const std::function<void(MainMenuControllerScript&)>& beforeStart = {}) {
        ResetProcess();
        if (prepareStore) prepareStore();
        LoadShop(beforeStart);
    }

    static int Coins() { return PlayerPrefs::GetInt("Coins", 0); }
    static int Int(const std::string& key) { return PlayerPrefs::GetInt(key, -12345); }
    static bool Active(const std::string& path) {
        GameObject* go = Object(path);
        return go && go->activeSelf();
    }
    static std::string TextOf(const std::string& path) {
        const Text* label = Find<Text>(path);
        return label ? label->text : "<no label at " + path + ">";
    }
    std::array<float, 4> Sliders() const {
        return {menu->PowerSlider->value, menu->RangeSlider->value, menu->FireRateSlider->value,
                menu->MagzineSlider->value};
    }
    static std::array<float, 4> StoredUpgrades(int gun) {
        const std::string n = std::to_string(gun);
        return {PlayerPrefs::GetFloat("Gun" + n + "PowerUpgrade", -1),
                PlayerPrefs::GetFloat("Gun" + n + "RangeUpgrade", -1),
                PlayerPrefs::GetFloat("Gun" + n + "FireRateUpgrade", -1),
                PlayerPrefs::GetFloat("Gun" + n + "MagzineUpgrade", -1)};
    }
    // The index of the only gun object switched on, or -1 when not exactly one is.
    int ShownGun() const {
        int shown = -1;
        for (std::size_t i = 0; i < menu->AvailableGuns.size(); ++i)
            if (menu->AvailableGuns[i]->activeSelf()) {
                if (shown >= 0) return -1;
                shown = static_cast<int>(i);
            }
        return shown;
    }

    MainMenuControllerScript* menu = nullptr;
};

}  // namespace uf
