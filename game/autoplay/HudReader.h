#pragma once
#include <optional>
#include <string>

namespace uf {

class GameObject;

// What the level's screen tells the player: the counters, the ammunition, the red crosshair,
// the end screens. Read from the widgets' texts and whether they show, as a player reads them.
class HudReader {
public:
    struct Counter {
        int done = 0;
        int total = 0;
    };

    // "Enemies: k / n"
    std::optional<Counter> Enemies() const;
    int Headshots() const;
    // The magazine and the reserve of the gun in hand ("30 / 90").
    std::optional<Counter> Ammo() const;
    std::string WeaponName() const;
    bool Reloading() const;
    bool CrosshairOnEnemy() const;
    bool LevelComplete() const { return Shows(kScreens + "LevelComplete"); }
    bool LevelFailed() const { return Shows(kScreens + "LevelFailed"); }
    bool Paused() const { return Shows(kScreens + "PausePanel"); }
    bool Loading() const { return Shows(kHud + "LoadingPanel"); }
    // The button of an end screen or the pause screen: "LevelComplete", "Next".
    static std::string ScreenButton(const std::string& panel, const std::string& button) {
        return kScreens + panel + "/Box/" + button;
    }
    static std::string HudWidget(const std::string& name) { return kHud + name; }

    static bool Shows(const std::string& path);
    static std::string TextOf(const std::string& path);
    // "a / b" anywhere in a text.
    static std::optional<Counter> ParseCounter(const std::string& text);

private:
    static inline const std::string kHud = "/GameController/HUD/";
    static inline const std::string kScreens = "/GameController/Screens/";
};

}  // namespace uf
